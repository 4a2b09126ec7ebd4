// The parts of the video-frame materials. A fragment starts with one that reads the planes into SURFACE_COLOR.
#INCLUDE "../shaders/basics.shader"

#SHADER_PART VideoPosition USES Positions
uniform mat4 VF_VIEW_PROJECT_MATRIX;
uniform mat4 VF_MODEL_MATRIX;
uniform mat4 VF_VIDEO_MATRIX;
void VideoPosition() {
  CLIP_POSITION = VF_VIEW_PROJECT_MATRIX * VF_MODEL_MATRIX * VF_VIDEO_MATRIX * ATTRIBUTE_POSITION;
}
#END_PART

#SHADER_PART Planes
in vec2 TEXTURE_COORDNATE;
uniform sampler2D TEXTURE_1;
uniform sampler2D TEXTURE_2;
uniform sampler2D TEXTURE_3;
uniform sampler2D TEXTURE_4;
internal vec4 SURFACE_COLOR;
// Stays half a texel inside: the border's zero chroma would give the picture a green rim.
vec4 plane(sampler2D image) {
  vec2 margin = 0.5 / vec2(textureSize(image, 0));
  return texture(image, clamp(TEXTURE_COORDNATE, margin, 1.0 - margin));
}
#END_PART

#SHADER_PART ThreePlanes USES Planes
void ThreePlanes() {
  SURFACE_COLOR = vec4(plane(TEXTURE_1).r, plane(TEXTURE_2).r, plane(TEXTURE_3).r, 1.0);
}
#END_PART

#SHADER_PART TwoPlanes USES Planes
void TwoPlanes() {
  SURFACE_COLOR = vec4(plane(TEXTURE_1).r, plane(TEXTURE_2).ra, 1.0);
}
#END_PART

// A gray texture samples with its value in all three colours, and one without alpha as opaque.
#SHADER_PART OnePlane USES Planes
void OnePlane() {
  SURFACE_COLOR = plane(TEXTURE_1);
}
#END_PART

#SHADER_PART AlphaFromThird USES Planes
void AlphaFromThird() {
  SURFACE_COLOR.a = plane(TEXTURE_3).r;
}
#END_PART

#SHADER_PART AlphaFromFourth USES Planes
void AlphaFromFourth() {
  SURFACE_COLOR.a = plane(TEXTURE_4).r;
}
#END_PART

#SHADER_PART ToRgb
uniform vec3 COLOR_OFFSET;
uniform mat3 COLOR_MATRIX;
internal vec4 SURFACE_COLOR;
void ToRgb() {
  SURFACE_COLOR.rgb = clamp(COLOR_MATRIX * (SURFACE_COLOR.rgb + COLOR_OFFSET), 0.0, 1.0);
}
#END_PART
