// Vertex parts that hand attributes to the fragment stage.

#SHADER_PART Base2DCoordinate
in vec2 ATTRIBUTE_COORDNATE0;
out vec2 TEXTURE_COORDNATE;
void Base2DCoordinate() {
  TEXTURE_COORDNATE = ATTRIBUTE_COORDNATE0;
}
#END_PART

#SHADER_PART VertexColor
in vec4 ATTRIBUTE_COLOR0;
out vec4 VERTEX_COLOR;
void VertexColor() {
  VERTEX_COLOR = ATTRIBUTE_COLOR0;
}
#END_PART
