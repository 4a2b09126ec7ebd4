#SHADER_PART PointFalloff
uniform vec4 LIGHT_POSITION[4];
uniform vec2 LIGHT_SHAPE[4];
// 1 at the light, 0 from its range on. A directional light does not fade.
float pointFalloff(int light, vec3 position) {
  float share = distance(LIGHT_POSITION[light].xyz, position) / max(LIGHT_SHAPE[light].x, 1e-6);
  float left = max(1.0 - share * share, 0.0);
  return mix(1.0, left * left, LIGHT_POSITION[light].w);
}
#END_PART
