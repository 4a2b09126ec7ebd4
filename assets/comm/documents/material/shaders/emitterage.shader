// What the particle parts share, and the part that starts a GPU emitter's vertex shader.

#SHADER_PART Particle
in vec4 ATTRIBUTE_POSITION;           // The billboard's corner, from -1 to 1.
in vec4 ATTRIBUTE_PARTICLE_POSITION;  // w: age
in vec4 ATTRIBUTE_PARTICLE_VELOCITY;  // w: lifetime
in vec4 ATTRIBUTE_PARTICLE_COLOR;
in vec4 ATTRIBUTE_PARTICLE_SHAPE;     // Width, height, angle, and the particle's own chance from 0 to 1.
internal float EMITTER_AGE;           // The particle's, in seconds.
internal float PARTICLE_LIFE;         // Its age as a share of its lifetime, at most 1.
internal vec3 PARTICLE_OFFEET;        // Its place in the emitter's frame.
internal vec3 PARTICLE_SPEED;
internal vec3 PARTICLE_COLOR;
internal float COLOR_ALPHA;
internal vec2 PARTICLE_SIZE;
internal float PARTICLE_ANGLE;
internal vec3 PARTICLE_TILT = vec3(0.0);
internal float PARTICLE_STRETCH = 0.0;  // Seconds of travel by which the billboard is lengthened.
#END_PART

#SHADER_PART EmitterAge USES Particle
uniform vec2 EMITTER_CLOCK;  // Seconds since the attributes were written; 1 when lives loop.
uniform vec2 EMITTER_PARTICLE_SIZE;
void EmitterAge() {
  float lifetime = ATTRIBUTE_PARTICLE_VELOCITY.w;
  EMITTER_AGE = ATTRIBUTE_PARTICLE_POSITION.w + EMITTER_CLOCK.x;
  if (EMITTER_CLOCK.y > 0.0) EMITTER_AGE = mod(EMITTER_AGE, lifetime);
  PARTICLE_LIFE = min(EMITTER_AGE / lifetime, 1.0);
  PARTICLE_OFFEET = ATTRIBUTE_PARTICLE_POSITION.xyz;
  PARTICLE_SPEED = ATTRIBUTE_PARTICLE_VELOCITY.xyz;
  PARTICLE_COLOR = ATTRIBUTE_PARTICLE_COLOR.rgb;
  COLOR_ALPHA = ATTRIBUTE_PARTICLE_COLOR.a;
  PARTICLE_SIZE = ATTRIBUTE_PARTICLE_SHAPE.xy * EMITTER_PARTICLE_SIZE;
  PARTICLE_ANGLE = ATTRIBUTE_PARTICLE_SHAPE.z;
}
#END_PART
