#SHADER_PART EmitterColor USES Particle
uniform vec4 PARTICLE_END_COLOR;  // The colour to turn to, and how far a lifetime gets there.
void EmitterColor() {
  PARTICLE_COLOR = mix(PARTICLE_COLOR, PARTICLE_END_COLOR.rgb, PARTICLE_END_COLOR.a * PARTICLE_LIFE);
}
#END_PART
