#SHADER_PART AmbientLight
uniform vec3 LIGHT_AMBIENT;
uniform float LIGHT_COUNT;
// A scene without any light shows its models in their own colours.
vec3 ambientLight() {
  return LIGHT_COUNT == 0.0 && LIGHT_AMBIENT == vec3(0.0) ? vec3(1.0) : LIGHT_AMBIENT;
}
#END_PART
