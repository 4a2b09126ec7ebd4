// A depth from 0 to 1 as the red, green and blue bytes of a pixel.
#INCLUDE "linerdepth.shader"

#SHADER_PART DepthPacking
vec3 packDepth(float depth) {
  uint steps = uint(clamp(depth, 0.0, 1.0) * 16777215.0);
  return vec3(uvec3(steps >> 16, steps >> 8, steps) & 255u) / 255.0;
}
float unpackDepth(vec3 bytes) {
  return dot(bytes, vec3(65536.0, 256.0, 1.0) * (255.0 / 16777215.0));
}
#END_PART

// Replaces the colour by the depth, and keeps alpha.
#SHADER_PART PackageDepth USES { DepthPacking, LinearDepth }
in vec3 SURFACE_POSITION;
uniform mat4 CAMERA_VIEW;
uniform vec2 CAMERA_RANGE;
internal vec4 SURFACE_COLOR;
void PackageDepth() {
  SURFACE_COLOR.rgb = packDepth(linearDepth(CAMERA_VIEW, CAMERA_RANGE, SURFACE_POSITION));
}
#END_PART
