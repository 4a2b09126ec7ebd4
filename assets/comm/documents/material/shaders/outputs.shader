// The last part of each stage.

#SHADER_PART VertexOutput
internal vec4 CLIP_POSITION;
void VertexOutput() {
  gl_Position = CLIP_POSITION;
}
#END_PART

#SHADER_PART FragmentOutput
internal vec4 SURFACE_COLOR;
out vec4 FRAGMENT_COLOR;
void FragmentOutput() {
  FRAGMENT_COLOR = SURFACE_COLOR;
}
#END_PART
