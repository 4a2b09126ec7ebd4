#pragma once

#include "engine/particles/particle_component.h"
#include "framework/nodes/render_node.h"
#include "models/particles/description.h"
#include "models/particles/modifier_operations.h"

namespace kelsa::dorviknode {
class ModelNode;
}

namespace kelsa::dorviknode::particlenode {

enum class EmitterType { CPU = 1, GPU = 2 };

/// The node of one particle emitter, stepped on the calling thread. Scenes use dorviknode::ParticleNode,
/// which can leave the step to a worker.
///
/// It is built from a description by CreateResource, or by CreateEmitter, the builders and then SetUp. Until
/// there is an emitter it can be placed, but building and Reset log a warning and do nothing.
class ParticleNode : public RenderNode, public ModifierOperations {
 public:
  explicit ParticleNode(Context& context);
  ~ParticleNode() override;

  /// False, with an error line that names the file. A description that cannot be read changes nothing; after
  /// any other failure the node has no emitter.
  [[nodiscard]] bool CreateResource(const std::string& config);

  /// "GPU", or any other word for a CPU emitter. An earlier emitter goes, and its passes with it.
  void CreateEmitter(std::string_view emitterType);

  /// Does nothing unless both words are given. One that selects nothing logs a warning and changes nothing.
  void SetSpwanAndLifeType(std::optional<Word> spwantype, std::optional<Word> lifetype);

  /// What a builder returns belongs to the emitter, and may be changed; null without an emitter.
  engine::ValueAffector* AddGeneralAffector(int affType, int datatype, Vec4 min, Vec4 max);
  engine::AnimationAffector* AddAnimationAffector(
      Vec2 tiles, float cycles, int animMode, std::optional<float> minRow = {},
      std::optional<float> maxRow = {}, bool bConstantFrame = false,
      std::optional<float> minConstantFrame = {}, std::optional<float> maxConstantFrame = {},
      std::optional<float> minStartFrame = {}, std::optional<float> maxStartFrame = {});
  engine::SphereAffector* AddSphereShapeAffector(Vec3 center, float radius, bool emittfromshell);
  engine::ConeAffector* AddConeShapeAffector(Vec3 center, float radius, float angle, float length,
                                             float arcangle, int emitmode);
  engine::BoxAffector* AddBoxShapeAffector(Vec3 center, float x, float y, float z, int emitmode);
  engine::SphereAffector* AddHemiSphereShapeAffector(Vec3 center, float radius, bool emitfromshell);
  /// The engine has one shape for this and the hemisphere.
  engine::SphereAffector* AddCircleShapeAffector(Vec3 center, float radius, bool emitfromshell);

  /// Adds a pass. Those added since the last resource step replace the earlier ones at the next.
  void SetShaderParts(const std::vector<std::string>& vertexShaderParts,
                      const std::vector<std::string>& fragmentShaderParts,
                      const std::optional<std::string>& alphamode = std::nullopt);
  void SetTexture(const std::string& texturepath) { PushTextureMetadata(0, texturepath); }
  /// For all passes, at once. `slot` counts from the diffuse texture's; a bad slot or file logs an error.
  void PushTextureMetadata(int slot, const std::string& imagepath);

  /// The resource step. It shows the emitter whatever `isshow` says, and leaves that as it is. False, with an
  /// error line, when something does not load or a pass does not fit the type of emitter.
  bool SetUp() { return setUp({}); }

  /// Only queues the value: every later resource step sets all queued values, in order.
  void SetParameter(engine::Slot slot, std::optional<engine::Parameter> value) override;

  void Update(float span);
  virtual void AsyncUpdate(std::optional<float> span);
  void Start();
  void Stop();
  void Enable();
  void Disable();
  void Reset();

  /// The three place the particles within the node: scaled, then turned, then moved.
  void SetGlobalOffset(Vec3 offset);
  void SetGlobalScale(Vec3 factors);
  /// Lost when there is no emitter yet.
  void SetGlobalRotation(const Mat3& rotation);

  Vec3 globaloffset{0.0F};
  Vec3 globalscale{1.0F};
  std::vector<std::pair<engine::Slot, engine::Parameter>> parameters;
  std::shared_ptr<engine::ParticleEmitter> emitter;
  std::optional<EmitterType> emittertype;
  std::unique_ptr<ModelNode> emitter_mesh;  ///< Of the last mesh affector; never drawn.

 protected:
  /// Warns when there is none.
  bool hasEmitter(const char* operation);

 private:
  template <class Kind>
  Kind* addShape(const char* operation, const Kind& shape);

  void dropEmitter();
  [[nodiscard]] engine::TexturePtr loadTexture(const std::string& path) const;
  [[nodiscard]] bool build(const Description& description, std::string_view file);
  /// A pass that does not fit is named as one of `file`'s, unless that is empty.
  bool setUp(std::string_view file);
  [[nodiscard]] std::string misfitLine(const engine::PassMisfit& misfit, std::string_view file) const;
  [[nodiscard]] bool addAffector(const Description::Affector& affector);
  engine::ValueAffector& addValueAffector(const engine::ValueAffector& affector);
  [[nodiscard]] bool addMeshAffector(const Description::Mesh& mesh);
  [[nodiscard]] bool addPasses(const Description& description);

  engine::ParticleComponent& particles_;
  engine::Slot offset_slot_;
  engine::Slot scale_slot_;
  engine::Slot rotation_slot_;
};

}  // namespace kelsa::dorviknode::particlenode
