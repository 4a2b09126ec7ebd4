// Glyphs whose texture holds distance fields. Lengths are texels of that texture.
#INCLUDE "basics.shader"

#SHADER_PART Outline
uniform sampler2D TEXTURE_DIFFUSE;
uniform float OUTLINE_STRENGTH;
const float SPREAD = 8.0;

// A field says nothing about what lies further out.
float outlineWidth() {
  return clamp(OUTLINE_STRENGTH, 0.0, SPREAD - 2.0);
}

vec2 texel() {
  return 1.0 / vec2(textureSize(TEXTURE_DIFFUSE, 0));
}
#END_PART

// Widens a glyph's quad to hold its outline, and returns how far this corner moves, y up.
#SHADER_PART GlyphCorner USES { Outline, Base2DCoordinate, Positions }
vec2 growGlyph() {
  vec2 outwards = vec2((gl_VertexID & 2) == 0 ? -1.0 : 1.0, (gl_VertexID & 1) == 0 ? 1.0 : -1.0);
  vec2 growth = OUTLINE_STRENGTH > 0.0 ? outwards * (outlineWidth() + 1.0) : vec2(0.0);
  TEXTURE_COORDNATE = ATTRIBUTE_COORDNATE0 + vec2(growth.x, -growth.y) * texel();
  return growth;
}
#END_PART

#SHADER_PART GlyphInk USES { Outline, DiffuseTexture }
in vec4 VERTEX_COLOR;
uniform vec4 OUTLINE_COLOR;
internal float SMOOTH_DELTA;

// The premultiplied colour of the glyph when it is `wider` on every side. The edge is a pixel soft.
vec4 ink(vec4 color, float wider) {
  vec2 place = TEXTURE_COORDNATE / texel();
  SMOOTH_DELTA = clamp(0.5 * (length(dFdx(place)) + length(dFdy(place))), 0.001, 2.0 * (SPREAD - wider));
  float inside = (texture(TEXTURE_DIFFUSE, TEXTURE_COORDNATE).r * 255.0 / 128.0 - 1.0) * SPREAD;
  return vec4(color.rgb, 1.0) * color.a * clamp((inside + wider) / SMOOTH_DELTA + 0.5, 0.0, 1.0);
}
#END_PART
