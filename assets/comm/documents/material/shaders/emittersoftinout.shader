#SHADER_PART EmitterSoftInOut USES Particle
uniform vec2 PARTICLE_FADE;  // The shares of the lifetime spent fading in and fading out.
void EmitterSoftInOut() {
  if (PARTICLE_FADE.x > 0.0) COLOR_ALPHA *= smoothstep(0.0, PARTICLE_FADE.x, PARTICLE_LIFE);
  if (PARTICLE_FADE.y > 0.0) COLOR_ALPHA *= smoothstep(0.0, PARTICLE_FADE.y, 1.0 - PARTICLE_LIFE);
}
#END_PART
