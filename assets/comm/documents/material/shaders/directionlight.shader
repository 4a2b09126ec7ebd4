#SHADER_PART LightDirection
uniform float LIGHT_COUNT;
uniform vec3 LIGHT_DIRECTION[4];
uniform vec4 LIGHT_POSITION[4];
vec3 towardsLight(int light, vec3 position) {
  return LIGHT_POSITION[light].w == 0.0 ? -LIGHT_DIRECTION[light] : normalize(LIGHT_POSITION[light].xyz - position);
}
#END_PART

// Hands on the direction in which the main light shines; without one, from over the viewer's left shoulder.
#SHADER_PART DirectionLightVertex USES { Positions, LightDirection }
uniform mat4 CAMERA_VIEW;
out vec3 INTERNAL_LightTOOBJDIR;
void DirectionLightVertex() {
  INTERNAL_LightTOOBJDIR =
      LIGHT_COUNT > 0.0 ? -towardsLight(0, WORLD_POSITION.xyz) : vec3(0.4, -0.5, -0.75) * mat3(CAMERA_VIEW);
}
#END_PART
