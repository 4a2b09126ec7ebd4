#SHADER_PART EmitterSize USES Particle
uniform float PARTICLE_GROWTH;  // What a lifetime adds to the size: 1 doubles it, -1 shrinks it to nothing.
void EmitterSize() {
  PARTICLE_SIZE *= max(1.0 + PARTICLE_GROWTH * PARTICLE_LIFE, 0.0);
}
#END_PART
