// How a GPU emitter's particles move.

#SHADER_PART EmitterSpeed USES Particle
in vec4 ATTRIBUTE_PARTICLE_FORCE;  // Acceleration and spin.
uniform vec3 PARTICLE_GRAVITY;
uniform float PARTICLE_DAMPING;
void EmitterSpeed() {
  float t = EMITTER_AGE;
  float k = PARTICLE_DAMPING;
  // The solution of v' = a - k v. It loses its digits as k t nears 0, where its series takes over.
  bool slight = abs(k * t) < 0.02;
  float coast = slight ? t * (1.0 - k * t / 2.0) : (1.0 - exp(-k * t)) / k;
  float fall = slight ? t * t * (0.5 - k * t / 6.0) : (t - coast) / k;
  vec3 acceleration = ATTRIBUTE_PARTICLE_FORCE.xyz + PARTICLE_GRAVITY;
  PARTICLE_OFFEET += PARTICLE_SPEED * coast + acceleration * fall;
  PARTICLE_SPEED = PARTICLE_SPEED * exp(-k * t) + acceleration * coast;
  PARTICLE_ANGLE += ATTRIBUTE_PARTICLE_FORCE.w * t;
}
#END_PART

#SHADER_PART EmitterSway USES Particle
uniform vec4 PARTICLE_SWAY;  // How far along each axis, and swings a second.
void EmitterSway() {
  float chance = ATTRIBUTE_PARTICLE_SHAPE.w;
  float swings = PARTICLE_SWAY.w * (0.7 + 0.6 * fract(chance * 61.0)) * EMITTER_AGE + chance;
  PARTICLE_OFFEET += PARTICLE_SWAY.xyz * sin(radians(360.0) * (swings + vec3(0.0, 0.4, 0.25)));
}
#END_PART
