// Gives a GPU emitter's particles the stretch that emitter_stretch.shader applies.

#SHADER_PART EmitterStretch USES Particle
uniform float PARTICLE_STRETCH_TIME;
void EmitterStretch() {
  PARTICLE_STRETCH += PARTICLE_STRETCH_TIME;
}
#END_PART
