/*
 * Simulates particles on the CPU and prepares a sprite for each. particles_ and sprites_ run in
 * parallel, so every change must keep the same index and length in both. advance() and add() share
 * step(), which moves a particle and then derives its sprite from the new state. The modifier's
 * parameters are looked up by the fraction of life passed and the particle's own seed.
 */
#include "engine/particles/cpu_emitter.h"

namespace kelsa::engine {
namespace {

constexpr ParticleEmitter::Field kCpuFields[] = {{"ATTRIBUTE_PARTICLE_LOOK", 4},
                                                 {"ATTRIBUTE_PARTICLE_TILT", 3}};
// The 7 floats are the 4 and 3 of the fields above. They must follow the state without padding, so
// struct and fields have to change together.
static_assert(sizeof(CpuEmitter::Sprite) == sizeof(ParticleState) + 7 * sizeof(float));

// `amount` along `vector`, or along `otherwise` when the vector has no direction.
Vec3 along(Vec3 vector, float amount, Vec3 otherwise) {
  if (amount == 0) return Vec3(0.0F);
  const float length = glm::length(vector);
  // Scales to the wanted length: (3, 0, 4) with an amount of 10 gives (6, 0, 8). The threshold
  // avoids dividing by almost nothing.
  return length > 1e-6F ? vector * (amount / length) : otherwise * amount;
}

float lifeAt(float age, const StartValues& start) {
  return std::min(age / start.lifetime, 1.0F);
}

}  // namespace

std::span<const ParticleEmitter::Field> CpuEmitter::ownFields() const {
  return kCpuFields;
}

void CpuEmitter::advance(float span) {
  std::size_t kept = 0;
  // Survivors move down over the dead in their old order: if the second of four dies, the third is
  // written to index 1. Writing never overtakes reading, and the copy keeps the source intact.
  for (Particle particle : particles_) {
    if (isDead(particle.age + span, particle.start.lifetime)) continue;
    sprites_[kept] = step(particle, span);
    particles_[kept++] = particle;
  }
  particles_.resize(kept);
  sprites_.resize(kept);
  markChanged();
}

void CpuEmitter::add(const StartValues& start, float age) {
  Particle particle{start};
  // Moves the newcomer through the time it has already lived, so it does not start a whole step
  // late.
  sprites_.push_back(step(particle, age));
  particles_.push_back(particle);
}

void CpuEmitter::clear() {
  particles_.clear();
  sprites_.clear();
}

void CpuEmitter::makeRoom(std::size_t particles) {
  particles_.reserve(particles);
  sprites_.reserve(particles);
}

CpuEmitter::Sprite CpuEmitter::step(Particle& particle, float span) const {
  if (life_type == LifeType::Loop && particle.age + span >= particle.start.lifetime) {
    // At age 1.8 of a lifetime of 2, a step of 0.5 starts the particle again from the same start
    // values and moves it by 0.3. The remainder also covers steps longer than a whole life.
    span = std::fmod(particle.age + span, particle.start.lifetime);
    particle = {particle.start};
  }
  move(particle, span);
  return spriteOf(particle);
}

// Exact for a constant acceleration; the parameters are read in the middle of the step.
void CpuEmitter::move(Particle& particle, float span) const {
  const StartValues& start = particle.start;
  const float life = lifeAt(particle.age + span * 0.5F, start);
  using enum ParticleParam;
  const auto value = [&](ParticleParam param) { return modifier.value(param, life, start.seed); };

  Vec3 velocity = particle.velocity + accelerationOf(particle, life) * span;
  // The exponential makes two half steps damp as much as one full step when the damping is
  // constant.
  if (const float damping = value(Damping); damping != 0) velocity *= std::exp(-damping * span);
  particle.position +=
      ((particle.velocity + velocity) * 0.5F + start.direction * value(LinearVelocity)) * span;
  particle.velocity = velocity;
  particle.angle += (start.spin + glm::radians(value(AngularVelocity))) * span;
  particle.age += span;
}

Vec3 CpuEmitter::accelerationOf(const Particle& particle, float life) const {
  const StartValues& start = particle.start;
  using enum ParticleParam;
  const auto value = [&](ParticleParam param) { return modifier.value(param, life, start.seed); };
  // At right angles to the position, in the horizontal plane: (2, 0, 0) gives (0, 0, -2). On the y
  // axis it has no length, and the x axis steps in.
  const Vec3 around_y(particle.position.z, 0, -particle.position.x);
  return start.acceleration + modifier.gravity + Vec3(value(ForceX), value(ForceY), value(ForceZ)) +
         along(particle.velocity, value(LinearAccel), start.direction) +
         along(particle.position, value(RadialAccel), start.direction) +
         along(around_y, value(TangentAccel), Vec3(1, 0, 0));
}

CpuEmitter::Sprite CpuEmitter::spriteOf(const Particle& particle) const {
  const StartValues& start = particle.start;
  const float life = lifeAt(particle.age, start);
  using enum ParticleParam;
  const auto value = [&](ParticleParam param) { return modifier.value(param, life, start.seed); };

  Vec3 tint(value(Brightness));
  // The Color parameter is the gradient's weight: at 0.5 a red of 0.5 becomes 0.75, which a
  // brightness of 2 lifts to 1.5.
  if (modifier.gradient) tint *= glm::mix(Vec3(1.0F), modifier.gradient->Interpolate(life), value(Color));

  ParticleState state = stateAtBirth(start);
  state.position = particle.position;
  state.age = particle.age;
  // Added again because move() leaves it out of the stored velocity.
  state.velocity = particle.velocity + start.direction * value(LinearVelocity);
  // Colour and size take the parameters as factors on the birth values; angle and frame take them
  // as sums.
  state.color *= Vec4(tint, value(Alpha));
  state.size *= value(Scale);
  state.angle = particle.angle + glm::radians(value(Angle));
  state.frame.x += value(AnimationFrame);
  return {.state = state,
          .hue = glm::radians(value(Hue)),
          .saturation = value(Saturation),
          .stretch = value(Stretch),
          .disturbance = value(Distrubance),
          .tilt = glm::radians(Vec3(value(RotX), value(RotY), value(RotZ)))};
}

}  // namespace kelsa::engine
