// Tints the surface with the colour that a skeleton's slot gave to its vertices.
#SHADER_PART ApplySlotColor
in vec4 VERTEX_COLOR;
internal vec4 SURFACE_COLOR;
void ApplySlotColor() {
  SURFACE_COLOR *= VERTEX_COLOR;
}
#END_PART
