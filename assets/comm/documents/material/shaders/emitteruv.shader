// Picks the particle's tile of the texture; without a sheet that is the whole texture.

#SHADER_PART EmitterUV USES Particle
in vec2 ATTRIBUTE_COORDNATE0;
in vec2 ATTRIBUTE_PARTICLE_FRAME;  // The first frame, and the row that frames count from.
uniform vec4 EMITTER_SHEET;        // Columns, rows, the frames of one run, the frames played in one lifetime.
out vec2 TEXTURE_COORDNATE;
void EmitterUV() {
  // A life that is over rests on its last frame. The half keeps the divisions clear of rounding.
  float frame = floor(ATTRIBUTE_PARTICLE_FRAME.x + EMITTER_SHEET.w * min(PARTICLE_LIFE, 0.9999)) + 0.5;
  frame = mod(frame, EMITTER_SHEET.z);
  vec2 tile = floor(mod(vec2(frame, frame / EMITTER_SHEET.x + ATTRIBUTE_PARTICLE_FRAME.y), EMITTER_SHEET.xy));
  TEXTURE_COORDNATE = (tile + ATTRIBUTE_COORDNATE0) / EMITTER_SHEET.xy;
}
#END_PART
