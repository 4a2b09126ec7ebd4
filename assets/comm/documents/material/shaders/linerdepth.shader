#SHADER_PART LinearDepth
// 0 on a camera's near plane, 1 on its far plane, and even between them.
float linearDepth(mat4 view, vec2 range, vec3 position) {
  return (-(view * vec4(position, 1.0)).z - range.x) / (range.y - range.x);
}
#END_PART
