#pragma once

// What the effect nodes need of the driver that loads and ticks their trees.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "behavior/runtime/id.h"
#include "behavior/runtime/tick.h"
#include "engine/core/math.h"

namespace kelsa {

class soundplayer;
namespace dorviknode {
class AsyncParticleNode;
class ModelNode;
}  // namespace dorviknode

inline constexpr int kMaxPersons = 3;

using ParticleList = std::vector<dorviknode::AsyncParticleNode*>;

/// The physics of one model.
class PhysicsSwitch {
 public:
  virtual ~PhysicsSwitch() = default;

  virtual void EnablePhysics() = 0;
  virtual void DisablePhysics() = 0;
};

/// The content of one tracked person. It owns what it loads, and keeps it under the id of the node that
/// asked. A load that fails throws.
class PersonTargetBase {
 public:
  virtual ~PersonTargetBase() = default;

  virtual dorviknode::ModelNode& LoadModel(const std::string& file, const arbor::Id& id) = 0;
  /// For the model that was loaded under the same id.
  virtual PhysicsSwitch& LoadPhysx(const std::string& file, const arbor::Id& id) = 0;
  virtual const ParticleList& LoadParticles(const std::vector<std::string>& files, const arbor::Id& id) = 0;
  virtual soundplayer& LoadSound(const std::string& file, const arbor::Id& id) = 0;

  /// Null when nothing of the kind was loaded under the id.
  [[nodiscard]] virtual dorviknode::ModelNode* GetModel(const arbor::Id& id) = 0;
  [[nodiscard]] virtual PhysicsSwitch* GetPhysics(const arbor::Id& id) = 0;
  [[nodiscard]] virtual const ParticleList* GetParticles(const arbor::Id& id) = 0;
  [[nodiscard]] virtual soundplayer* GetSound(const arbor::Id& id) = 0;

  virtual void SetStage(const nlohmann::json& stage) = 0;
  [[nodiscard]] virtual const nlohmann::json& GetStage() const = 0;

  /// Both come before each run of the person's subtree. The person has a face when `index <= face_count`.
  virtual void SetPosture(Vec3 position, Quat rotation) = 0;
  virtual void UpdateIndex(int index, int face_count) = 0;
};

/// The target of an effect tree's ticks. Persons count from 1 to kMaxPersons.
class BehaviorTargetBase : public arbor::Target {
 public:
  /// Every person scope asks for each of its persons.
  virtual PersonTargetBase& CreateTarget(int index) = 0;
  /// Null for a person that was never created.
  [[nodiscard]] virtual PersonTargetBase* GetTarget(int index) = 0;
};

}  // namespace kelsa
