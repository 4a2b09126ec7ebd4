#pragma once

#include <span>
#include <string_view>

#include "engine/core/random.h"
#include "engine/particles/affectors.h"

namespace kelsa::engine {

enum class SpawnType {
  OneShot,      ///< Count particles, once.
  OneShotLoop,  ///< Count particles every Period.
  Continus,     ///< Rate particles a second.
};

/// With the last two nothing dies, so the emitter stops at Count particles.
enum class LifeType {
  Normal,  ///< Dies at the end of its lifetime.
  Loop,    ///< Starts over from its start values.
  Live,    ///< Goes on, looking as it did at the end of its lifetime.
};

/// What the shaders read of one particle, whichever emitter it comes from. Angles are in radians.
struct ParticleState {
  Vec3 position;
  float age;
  Vec3 velocity;
  float lifetime;
  Vec4 color;
  Vec2 size;
  float angle;
  float chance;  ///< From 0 to 1, the particle's own.
  Vec2 frame;
};

/// The live particles as records of floats: a ParticleState, then the emitter's own fields.
struct ParticleRecords {
  std::span<const std::byte> bytes;
  float seconds_since = 0;  ///< What the shaders must add to each record's age.
};

/// Decides when particles are born and with which values; a subclass keeps and moves them. An emitter touches
/// neither the scene nor GL, so any one thread at a time may step it, and the last owner may drop it
/// anywhere. Its particles live in the frame of its node.
class ParticleEmitter {
 public:
  /// A vertex attribute of the records.
  struct Field {
    std::string_view name;
    int components;
  };

  static constexpr std::size_t kMaxParticles = 100'000;

  /// It starts enabled and emitting.
  explicit ParticleEmitter(std::uint32_t seed) : random_(seed) {}
  virtual ~ParticleEmitter() = default;

  /// Moves on by `span` seconds. A span that is negative or not finite does nothing.
  void Update(float span);

  /// Stop ends the births and lets the living go on. Start resumes them, or fires another single shot.
  void Start();
  void Stop() { emitting_ = false; }

  /// A disabled emitter stands still and is not drawn.
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  [[nodiscard]] bool enabled() const { return enabled_; }

  /// Removes all particles and plays the same run again.
  void Reset();

  /// Makes room for all the particles that the present settings can have alive, so that Update need not.
  void reserve() { makeRoom(mostAlive()); }

  [[nodiscard]] virtual std::size_t count() const = 0;
  [[nodiscard]] virtual ParticleRecords records() const = 0;
  [[nodiscard]] virtual std::span<const Field> ownFields() const = 0;

  /// Changes whenever the bytes of the records do.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }

  SpawnType spawn_type = SpawnType::Continus;
  LifeType life_type = LifeType::Normal;
  Vec2 particle_size{0.1F};  ///< Width and height.
  Affectors affectors;

 protected:
  /// Ages the particles and removes the dead ones, keeping the order.
  virtual void advance(float span) = 0;
  /// A particle that was born `age` seconds ago, during the step that has just been made.
  virtual void add(const StartValues& start, float age) = 0;
  virtual void clear() = 0;
  virtual void makeRoom(std::size_t particles) = 0;

  [[nodiscard]] bool isDead(float age, float lifetime) const {
    return life_type == LifeType::Normal && age >= lifetime;
  }
  [[nodiscard]] static ParticleState stateAtBirth(const StartValues& start);
  void markChanged() { ++revision_; }

 private:
  void spawnDue();
  void spawn(std::size_t particles, std::size_t room);
  [[nodiscard]] std::size_t limit() const;
  [[nodiscard]] std::size_t mostAlive() const;
  [[nodiscard]] double pickRate();
  [[nodiscard]] double pickPause();

  Random random_;
  bool emitting_ = true;
  bool enabled_ = true;
  double overdue_ = 0;  ///< Seconds since the next birth or shot was due; negative before that.
  std::uint64_t revision_ = 0;
};

}  // namespace kelsa::engine
