#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "behavior/nodes/targets.h"
#include "desktop/mienlift/model_physics.h"
#include "framework/soundplayer.h"
#include "models/model_node.h"
#include "models/particles/async_particle_node.h"

namespace kelsa::desktop {

/// What the persons of one tree share. The context and the service outlive them.
struct TargetSetting {
  Context& context;
  dorviknode::ParticleUpdateService& particles;
  std::string folder;  ///< Where relative file names start; empty, or ending in "/" or ":".
  int sequence = 0;    ///< Of the camera that draws the content.
};

/// Hangs one person's content on their head. It is drawn, and collides, only while the person has a face.
class PersonTarget final : public PersonTargetBase {
 public:
  explicit PersonTarget(const TargetSetting& setting) : setting_(setting), head_(setting.context) {}

  /// A second load under an id replaces the first.
  dorviknode::ModelNode& LoadModel(const std::string& file, const arbor::Id& id) override;
  PhysicsSwitch& LoadPhysx(const std::string& file, const arbor::Id& id) override;
  const ParticleList& LoadParticles(const std::vector<std::string>& files, const arbor::Id& id) override;
  soundplayer& LoadSound(const std::string& file, const arbor::Id& id) override;

  [[nodiscard]] dorviknode::ModelNode* GetModel(const arbor::Id& id) override;
  [[nodiscard]] PhysicsSwitch* GetPhysics(const arbor::Id& id) override;
  [[nodiscard]] const ParticleList* GetParticles(const arbor::Id& id) override;
  [[nodiscard]] soundplayer* GetSound(const arbor::Id& id) override;

  void SetStage(const nlohmann::json& stage) override { stage_ = stage; }
  /// Null before the first SetStage.
  [[nodiscard]] const nlohmann::json& GetStage() const override { return stage_; }

  void SetPosture(Vec3 position, Quat rotation) override;
  void UpdateIndex(int index, int face_count) override;

 private:
  struct Content {
    std::unique_ptr<dorviknode::ModelNode> model;
    std::unique_ptr<ModelPhysics> physics;
    std::vector<std::unique_ptr<dorviknode::ParticleNode>> emitters;
    std::unique_ptr<ParticleList> particles;  ///< Points to the emitters.
    std::unique_ptr<soundplayer> sound;
  };

  template <class T>
  [[nodiscard]] T* find(const arbor::Id& id, std::unique_ptr<T> Content::*kind) const;
  [[nodiscard]] int sequence() const;

  const TargetSetting& setting_;
  dorviknode::TransNode head_;
  std::unordered_map<arbor::Id, Content> content_;
  nlohmann::json stage_;
  bool has_face_ = false;
};

/// The persons of one tree.
class BehaviorTarget final : public BehaviorTargetBase {
 public:
  explicit BehaviorTarget(TargetSetting setting) : setting_(std::move(setting)) {}
  BehaviorTarget(const BehaviorTarget&) = delete;
  BehaviorTarget& operator=(const BehaviorTarget&) = delete;

  /// Gives the same person when asked again, so that several person scopes share the stage.
  PersonTarget& CreateTarget(int index) override;
  [[nodiscard]] PersonTarget* GetTarget(int index) override;

 private:
  TargetSetting setting_;
  std::map<int, PersonTarget> persons_;
};

}  // namespace kelsa::desktop
