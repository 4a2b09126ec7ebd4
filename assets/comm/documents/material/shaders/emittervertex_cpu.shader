// Starts a CPU emitter's vertex shader. Its attributes hold the particle as it is now.

#SHADER_PART EmitterVertexCPU USES EmitterAge
in vec4 ATTRIBUTE_PARTICLE_LOOK;  // Hue, saturation, stretch, disturbance.
in vec3 ATTRIBUTE_PARTICLE_TILT;
flat out vec3 PARTICLE_TONE;      // The cosine and sine of the hue's turn, and the saturation.
void EmitterVertexCPU() {
  EmitterAge();
  PARTICLE_TILT = ATTRIBUTE_PARTICLE_TILT;
  PARTICLE_STRETCH = ATTRIBUTE_PARTICLE_LOOK.z;
  PARTICLE_TONE = vec3(cos(ATTRIBUTE_PARTICLE_LOOK.x), sin(ATTRIBUTE_PARTICLE_LOOK.x), ATTRIBUTE_PARTICLE_LOOK.y);

  // Each corner wanders on a path of its own.
  float phase = ATTRIBUTE_PARTICLE_SHAPE.w * 100.0 + dot(ATTRIBUTE_POSITION.xy, vec2(0.7, 1.3));
  PARTICLE_OFFEET += ATTRIBUTE_PARTICLE_LOOK.w * sin(vec3(7.0, 5.3, 6.1) * EMITTER_AGE + phase * vec3(1.0, 1.7, 2.3));
}
#END_PART
