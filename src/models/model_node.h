#pragma once

#include <map>

#include "engine/model/bind_component.h"
#include "engine/model/skin_component.h"
#include "models/mesh_node.h"
#include "models/skeleton_node.h"

namespace kelsa::dorviknode {

/// The model of one folder: a mesh node for each mesh, and one set of controls for them all.
///
///     ModelNode figure(context);
///     figure.CreateResource("docs:models/figure");
///     figure.SetLoop(true);
///     figure.UpdateAnimation(seconds);  // in each frame
class ModelNode : public TransNode {
 public:
  using Path = std::optional<std::string>;

  explicit ModelNode(Context& context);

  /// Builds the model, once. `defmaterial` replaces the simple material; the animation of the folder
  /// `retarget_rootpath` drives a shared skeleton. False, with an error line, when something does not load;
  /// the meshes from there on are in `nodes` but draw nothing.
  [[nodiscard]] virtual bool CreateResource(const std::string& rootpath, const Path& defmaterial = {},
                                            engine::MemoryUse memoryuseage = engine::MemoryUse::MU_STATIC,
                                            const Path& retarget_rootpath = {});
  /// CreateResource leads to these. They build nothing, and give false, for a file of another version.
  [[nodiscard]] virtual bool CreateResource2(const std::string& rootpath, const Path& defmaterial,
                                             engine::MemoryUse memoryuseage, const Path& retarget_rootpath);
  [[nodiscard]] virtual bool CreateResource3(const std::string& rootpath, const Path& defmaterial,
                                             engine::MemoryUse memoryuseage, const Path& retarget_rootpath);

  /// Meshes created afterwards keep their streams after the upload.
  void KeepSource(bool iskeepsource) { keepsource = iskeepsource; }
  /// By the name as the file writes it; null for another.
  [[nodiscard]] MeshNode* GetMeshNode(const std::string& meshPath) const;

  /// AnimationControls explains these. Only UpdateAnimation reaches a model that is not skinned.
  AnimationState UpdateAnimation(double def);
  void SetLoop(bool loop);
  void Play();
  void Stop();
  void Reset(std::optional<double> frame = std::nullopt);
  void SetAnimationInterval(int from, int to);
  [[nodiscard]] int GetFrameCount() const;

  void SetParameter(engine::Slot slot, const std::optional<engine::Parameter>& value);
  void SetShow(bool isshow);
  void SetShadowCaster(bool iscaster);
  void SetSequence(int s);
  void SetBindBox(const Box& box) { bindbox->box = box; }
  [[nodiscard]] Box GetBindBox() const { return bindbox->box; }

  /// A box and a sphere fit the model's box. A mesh shape needs KeepSource, and throws std::logic_error for a
  /// model of several meshes. Another kind, or a model without meshes, gets no body.
  void RigidBodyComponent(engine::ShapeType shape, float mass);

  /// SkeletonNode explains these. All but the first throw std::logic_error without a shared skeleton.
  [[nodiscard]] SkeletonNode* GetSkinNode() const { return skeletonNode.get(); }
  void AddRetarget(ModelNode& modelTarget) { skeleton().AddRetarget(modelTarget.skeleton()); }
  [[nodiscard]] std::unique_ptr<TransNode> GetJoint(const std::string& name) const {
    return skeleton().GetJoint(name);
  }
  [[nodiscard]] std::vector<std::string> GetJointNames() const { return skeleton().GetJointNames(); }
  [[nodiscard]] std::vector<std::string> GetBoneRoots() const { return skeleton().GetBoneRoots(); }
  bool CreateJoint(const std::string& name, Vec3 rotlimlow, Vec3 rotlimup) {
    return skeleton().CreateJoint(name, rotlimlow, rotlimup);
  }
  bool SetTarget(const std::string& name, Vec3 t) { return skeleton().SetTarget(name, t); }
  bool CreateEffector(const std::string& name) { return skeleton().CreateEffector(name); }
  bool SetRootJoint(const std::string& name) { return skeleton().SetRootJoint(name); }
  bool LinkJoints(const std::string& j1, const std::string& j2) { return skeleton().LinkJoints(j1, j2); }
  void BuildKinematics() { skeleton().BuildKinematics(); }
  bool UpdateKinematics() { return skeleton().UpdateKinematics(); }

  std::map<std::string, MeshNode*> nodes;  ///< Of two meshes with one name, the later.
  std::unique_ptr<SkeletonNode> skeletonNode;
  std::vector<engine::SkinComponent*> skincoms;
  engine::BindComponent* bindbox;
  bool isSkined = false;
  bool isShow = true;
  std::optional<bool> isCaster;
  bool keepsource = false;
  int sequence = 0;
  std::optional<int> version;  ///< Unset for version 1.

 protected:
  /// Nothing for a file of another version.
  [[nodiscard]] std::optional<ModelConfig> readVersion(const std::string& rootpath, int wanted);
  /// True also when the file has no shared skeleton.
  bool createSkeleton(const ModelConfig& config, const Path& retarget_rootpath);
  /// For what a file may lack unless it is retargeted or toon-shaded. Logs the error.
  [[nodiscard]] bool hasAnimation(const ModelConfig& config) const;
  /// Makes the node a part of the model and queues its textures; its resource is still to be created.
  void addMesh(std::unique_ptr<MeshNode> mesh, const MeshRecord& record);

 private:
  bool build(const ModelConfig& config, const Path& defmaterial, engine::MemoryUse use,
             const Path& retarget_rootpath);
  bool createMesh(MeshNode& mesh, const MeshRecord& record, const Path& defmaterial, engine::MemoryUse use);
  bool bindSkin(MeshNode& mesh, const MeshRecord& record);
  void pushTextures(MeshNode& mesh, const MaterialRecord& material);
  /// The shared skeleton, or else the meshes; none unless the model is skinned.
  [[nodiscard]] std::vector<AnimationControls*> animated() const;
  [[nodiscard]] SkeletonNode& skeleton() const;

  std::vector<std::unique_ptr<MeshNode>> meshes_;
};

}  // namespace kelsa::dorviknode
