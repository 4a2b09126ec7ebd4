#include "engine/particles/emitter.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

using enum Quantity;

constexpr float kShortestPeriod = 0.001F;
constexpr float kLowestRate = 0.001F;

std::size_t toCount(float number) {
  return number > 0 ? std::lround(std::min(number, float{ParticleEmitter::kMaxParticles})) : 0;
}

}  // namespace

void ParticleEmitter::Update(float span) {
  if (!enabled_ || !std::isfinite(span) || span < 0) return;
  advance(span);
  if (!emitting_ || (spawn_type == SpawnType::Continus && affectors.largest(Rate) <= 0)) return;
  overdue_ += span;
  spawnDue();
}

void ParticleEmitter::Start() {
  if (!emitting_) overdue_ = 0;
  emitting_ = true;
}

void ParticleEmitter::Reset() {
  clear();
  markChanged();
  random_.seed(0);
  Stop();
  Start();
}

ParticleState ParticleEmitter::stateAtBirth(const StartValues& start) {
  return {.position = start.position,
          .age = 0,
          .velocity = start.velocity,
          .lifetime = start.lifetime,
          .color = start.color,
          .size = start.size,
          .angle = start.angle,
          .chance = static_cast<float>(start.seed & 0xFFFFU) * 0x1p-16F,
          .frame = start.frame};
}

// Each birth has its own moment within the step, so the frame rate leaves no mark on the picture.
void ParticleEmitter::spawnDue() {
  const std::size_t room = limit();
  const float longest = affectors.longestLife();
  // The budget bounds the work of one step, whatever the span and the rate.
  for (std::size_t spent = 0; overdue_ >= 0 && count() < room && spent < 2 * kMaxParticles;) {
    if (spawn_type == SpawnType::OneShot) {
      spawn(toCount(affectors.pickNumber(Count, random_)), room);
      break;
    }
    const double pause = pickPause();
    if (isDead(static_cast<float>(overdue_ - pause), longest)) {
      overdue_ = longest + std::fmod(overdue_ - longest, pause);  // Skips those who would be dead by now.
    }
    const std::size_t due =
        spawn_type == SpawnType::Continus ? 1 : toCount(affectors.pickNumber(Count, random_));
    spawn(due, room);
    spent += std::max<std::size_t>(due, 1);
    overdue_ -= pause;
  }
  if (spawn_type == SpawnType::OneShot) Stop();
  overdue_ = std::min(overdue_, 0.0);  // What found no room is not made up for.
}

void ParticleEmitter::spawn(std::size_t particles, std::size_t room) {
  const auto age = static_cast<float>(overdue_);
  for (; particles > 0 && count() < room; --particles) {
    const StartValues start = affectors.pickStart(random_);
    if (!isDead(age, start.lifetime)) add(start, age);
  }
}

std::size_t ParticleEmitter::limit() const {
  return life_type == LifeType::Normal ? kMaxParticles : toCount(affectors.largest(Count));
}

std::size_t ParticleEmitter::mostAlive() const {
  const float longest = affectors.longestLife();
  if (life_type != LifeType::Normal) return limit();
  if (spawn_type == SpawnType::Continus) return toCount(affectors.largest(Rate) * longest + 2);
  const float period = affectors.smallest(Period);
  const float shots = spawn_type == SpawnType::OneShotLoop && period > 0 ? std::ceil(longest / period) : 1;
  return toCount(affectors.largest(Count) * (shots + 1));
}

// A low rate lasts longer than a high one, so it is picked that much less often. An even pick would bring the
// average far below the middle of the range, and stall an emitter whose range starts at 0.
double ParticleEmitter::pickRate() {
  const double low = std::max(kLowestRate, affectors.smallest(Rate));
  const double high = std::max(kLowestRate, affectors.largest(Rate));
  return low == high ? low : std::sqrt(std::lerp(low * low, high * high, random_.unit()));
}

// Until the next birth or shot.
double ParticleEmitter::pickPause() {
  if (spawn_type == SpawnType::Continus) return 1.0 / pickRate();
  const float period = affectors.pickNumber(Period, random_);
  return std::max(kShortestPeriod, period > 0 ? period : affectors.longestLife());
}

}  // namespace kelsa::engine
