/*
 * Supplies a skinning shader with bone transforms. Bind() checks the mesh against the skeleton and
 * the material, resolves joint names to indices and installs a hook on the render component. That
 * hook calls sendBones(), which reads the shared rig's current pose and packs every bone into
 * three vectors, in the order of the mesh file's bones.
 */
#include "engine/model/skin_component.h"

#include <fmt/core.h>

#include "engine/model/model_cache.h"
#include "engine/model/skeleton_component.h"

namespace kelsa::engine {
namespace {

// These mirror shaders/skinning.shader.
constexpr std::size_t kVectorsPerBone = 3;
constexpr float kMatrixMode = 1.0F;
constexpr float kDualQuaternionMode = 2.0F;

void appendMatrix(const Mat4& bone, std::vector<Vec4>& out) {
  // The last row of an affine matrix is 0, 0, 0, 1, so three rows carry it whole.
  const Mat4 rows = glm::transpose(bone);
  out.insert(out.end(), {rows[0], rows[1], rows[2]});
}

// The scale goes along, because an exporter may leave its unit of length on the root joint.
void appendDualQuaternion(const Mat4& bone, std::vector<Vec4>& out) {
  const auto [position, real, scale] = JointPose::fromMatrix(bone);
  // Half the translation times the rotation: with no rotation, a position of (2, 4, 6) gives a
  // dual part of (1, 2, 3) and w = 0.
  const Quat dual = 0.5F * (Quat(0.0F, position) * real);
  out.insert(out.end(),
             {Vec4(real.x, real.y, real.z, real.w), Vec4(dual.x, dual.y, dual.z, dual.w), Vec4(scale, 0.0F)});
}

}  // namespace

SkinComponent::SkinComponent(Engine& engine, RenderComponent& render, bool has_scale)
    : engine_(engine),
      render_(render),
      has_scale_(has_scale),
      bones_slot_(engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, "SKIN_BONES")) {}

SkinComponent::~SkinComponent() {
  // rig_ is set only by a Bind() that also installs the hook. The hook captures this, so it must
  // not outlive the component.
  if (rig_) render_.before_draw = nullptr;
}

bool SkinComponent::Bind(const SkeletonComponent& skeleton, const std::string& mesh_path) {
  const auto refuse = [&](std::string_view reason) {
    engine_.log.ERROR(fmt::format("{}: {}", mesh_path, reason));
    return false;
  };
  const auto file = engine_.subsystem<ModelCache>().loadMesh(mesh_path);
  if (!file) return false;
  if (!skeleton.rig()) return refuse("its skeleton did not load");
  if (file->bones.size() > capacity()) {
    return refuse(
        fmt::format("has {} bones, but its material has room for {}", file->bones.size(), capacity()));
  }
  // Built aside, so a refusal leaves an earlier binding untouched.
  std::vector<Bone> bones;
  for (const MeshBone& bone : file->bones) {
    const std::string& name = file->joints[bone.joint].name;
    bones.push_back({skeleton.rig()->find(name), bone.inverse_bind});
    // A rigid bone may lack a joint; sendBones() then gives it the identity.
    if (!bones.back().joint && !bone.rigid)
      return refuse(fmt::format("its skeleton has no joint \"{}\"", name));
  }

  rig_ = skeleton.rig();
  bones_ = std::move(bones);
  render_.SetParameter(engine_.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, "SKIN_MODE"),
                       has_scale_ ? kMatrixMode : kDualQuaternionMode);
  render_.before_draw = [this] { sendBones(); };
  return true;
}

std::size_t SkinComponent::capacity() const {
  // The tightest technique of all passes decides: room for 100 vectors makes 33 bones. If none has
  // the uniform, there is no limit.
  std::size_t bones = SIZE_MAX;
  for (const MaterialEntity& pass : render_.passes()) {
    for (const Technique& technique : pass.material->techniques) {
      for (const Program::Uniform& uniform : technique.program->uniforms()) {
        if (uniform.slot == bones_slot_) bones = std::min(bones, uniform.count / kVectorsPerBone);
      }
    }
  }
  return bones;
}

void SkinComponent::sendBones() {
  rig_->matrices(matrices_);
  std::vector<Vec4> vectors;
  vectors.reserve(bones_.size() * kVectorsPerBone);
  for (const auto& [joint, inverse_bind] : bones_) {
    // Read from the right: out of the mesh's bind pose into the joint's space, then to where the
    // joint stands now.
    const Mat4 bone = joint ? matrices_[*joint] * inverse_bind : Mat4(1.0F);
    (has_scale_ ? appendMatrix : appendDualQuaternion)(bone, vectors);
  }
  render_.SetParameter(bones_slot_, std::move(vectors));
}

}  // namespace kelsa::engine
