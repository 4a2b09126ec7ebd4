#SHADER_PART SpotFalloff
uniform vec3 LIGHT_DIRECTION[4];
uniform vec2 LIGHT_SHAPE[4];
// 1 in the cone, softly 0 at its edge. Other lights have no cone.
float spotFalloff(int light, vec3 towards_light) {
  float edge = LIGHT_SHAPE[light].y;
  return edge <= -1.0 ? 1.0 : smoothstep(edge, mix(edge, 1.0, 0.3), dot(-towards_light, LIGHT_DIRECTION[light]));
}
#END_PART
