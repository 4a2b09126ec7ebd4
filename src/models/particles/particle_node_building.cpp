// How a particle node gets its affectors and passes: from a description, or from an editor's calls.

#include <fmt/core.h>

#include "engine/core/resource_error.h"
#include "models/model_node.h"
#include "models/particles/particle_node.h"
#include "models/particles/pass_material.h"

namespace kelsa::dorviknode::particlenode {
namespace {

using namespace engine;

// Passed to CreateResource for the model behind a mesh affector. That model only lends its
// vertices and is hidden once loaded.
constexpr char kMeshMaterial[] = "comm:documents/material/lightingonlywithoutdepth.material";

// A range needs both ends. With min 2 and no max the result is empty, and a caller's value_or then
// keeps the affector's own default.
std::optional<Range<float>> rangeOf(std::optional<float> min, std::optional<float> max) {
  return min && max ? std::optional(Range<float>{*min, *max}) : std::nullopt;
}

}  // namespace

bool ParticleNode::CreateResource(const std::string& config) {
  try {
    // The description is read as an argument, before build touches the node, so a read that throws
    // leaves the earlier emitter in place.
    if (build(readDescription(context_.kelsajson, config), config)) return true;
    // A misfit has its own, more exact error line from the resource step, so the general one is
    // left out then.
    if (!particles_.misfit()) context_.log.ERROR(config + ": a mesh, texture or pass does not load");
    dropEmitter();
  } catch (const ResourceError& error) {
    context_.log.ERROR(error.what());
  }
  return false;
}

// CreateEmitter has to come first, because the steps after it use `emitter` without a check. The
// chain at the end stops at the first failure: passes are added only when every affector was, and
// the resource step runs only when every pass was.
bool ParticleNode::build(const Description& description, std::string_view file) {
  CreateEmitter(description.type);
  SetSpwanAndLifeType(description.spawn_type, description.life_type);
  Vec2& size = emitter->particle_size;
  // Each side falls back by itself: a width of 2 without a height gives 2 by the emitter's present
  // height.
  size = {description.particle_width.value_or(size.x), description.particle_height.value_or(size.y)};
  if (const auto& transform = description.transform) {
    SetLocalPosition(transform->position);
    SetLocalScale(transform->scale);
    SetLocalRotation(transform->rotation);
  }
  if (particlemodifier) *particlemodifier = description.modifier;
  return std::ranges::all_of(description.affectors,
                             [&](const auto& record) { return addAffector(record); }) &&
         addPasses(description) && setUp(file);
}

// A record holds one alternative, so at most one branch applies. Only a mesh loads something,
// hence only a mesh can fail.
bool ParticleNode::addAffector(const Description::Affector& affector) {
  if (const auto* mesh = std::get_if<Description::Mesh>(&affector)) return addMeshAffector(*mesh);
  if (const auto* value = std::get_if<ValueAffector>(&affector)) addValueAffector(*value);
  if (const auto* sheet = std::get_if<AnimationAffector>(&affector)) emitter->affectors.add(*sheet);
  if (const auto* shape = std::get_if<ShapeAffector>(&affector)) emitter->affectors.add(*shape);
  return true;
}

// A code that drives nothing is still added after the warning, so the caller gets a valid
// reference either way.
ValueAffector& ParticleNode::addValueAffector(const ValueAffector& affector) {
  if (!Affectors::drivesSomething(affector.quantity)) {
    context_.log.WARNING(fmt::format("ParticleNode: the affector code {} drives nothing",
                                     static_cast<int>(affector.quantity)));
  }
  return emitter->affectors.add(affector);
}

bool ParticleNode::addMeshAffector(const Description::Mesh& mesh) {
  emitter_mesh = std::make_unique<ModelNode>(context_);
  emitter_mesh->SetLocalPosition(0, 0, -1);
  // The source has to stay available from before the load until the loop below has read the
  // streams; it is released after that.
  emitter_mesh->KeepSource(true);
  const bool loaded = emitter_mesh->CreateResource(mesh.folder, kMeshMaterial);
  // Hidden before the result is checked, so that a model that loads only in part does not show
  // either.
  emitter_mesh->SetShow(false);  // A node is in the scene even without a parent.
  if (!loaded) return false;

  MeshAffector shape;
  for (const auto& [name, part] : emitter_mesh->nodes) {
    // A part without vertices contributes nothing to the shape.
    if (const VertexStream* vertices = part->GetVertexStream())
      shape.addMesh(*vertices, part->GetIndexStream());
  }
  emitter_mesh->KeepSource(false);
  shape.from = mesh.from;
  emitter->affectors.add(std::move(shape));
  return true;
}

// No pass is handed over until all textures have loaded, so a failure leaves none waiting for the next SetUp.
bool ParticleNode::addPasses(const Description& description) {
  // Textures are gathered here first; the render component sees none of these materials until the
  // second loop.
  std::vector<MaterialEntity> materials;
  for (const Description::Pass& pass : description.passes) {
    MaterialEntity& material = materials.emplace_back(MaterialEntity{
        StringBufferMetadata{passMaterial(pass.vertex_parts, pass.fragment_parts, description.alpha_mode)}});
    for (const auto& [slot, path] : pass.textures) {
      const TexturePtr texture = loadTexture(path);
      if (!texture) return false;
      material.SetParameter(slot, texture);
    }
    // Uniforms go to the node's queue, not into this pass's material. If two passes give the same
    // name, both values are queued and the later pass's is set last.
    for (const auto& [name, value] : pass.uniforms) SetParameter(uniformSlot(name), value);
  }
  for (const MaterialEntity& material : materials) {
    render->MakeMaterialAttachment(material.metadata).parameters = material.parameters;
  }
  return true;
}

ValueAffector* ParticleNode::AddGeneralAffector(int affType, int datatype, Vec4 min, Vec4 max) {
  if (!hasEmitter(__func__)) return nullptr;
  // Any integer can become a Quantity here, which is why addValueAffector checks the code.
  return &addValueAffector({Quantity{affType}, datatype, Range<Vec4>{min, max}});
}

AnimationAffector* ParticleNode::AddAnimationAffector(
    Vec2 tiles, float cycles, int animMode, std::optional<float> minRow, std::optional<float> maxRow,
    bool bConstantFrame, std::optional<float> minConstantFrame, std::optional<float> maxConstantFrame,
    std::optional<float> minStartFrame, std::optional<float> maxStartFrame) {
  if (!hasEmitter(__func__)) return nullptr;
  AnimationAffector sheet{.tiles = tiles, .cycles = cycles, .single_row = animMode != 0};
  // Rows matter only in single-row mode. With animMode 1, rows 2 and 3 give the range 2 to 3; with
  // animMode 0 the same arguments are ignored.
  if (sheet.single_row) sheet.row = rangeOf(minRow, maxRow).value_or(sheet.row);
  // Without the flag, or with just one end given, this ends up empty, while the row and start
  // frame fall back to their defaults.
  if (bConstantFrame) sheet.constant_frame = rangeOf(minConstantFrame, maxConstantFrame);
  sheet.start_frame = rangeOf(minStartFrame, maxStartFrame).value_or(sheet.start_frame);
  return &emitter->affectors.add(sheet);
}

// The shape is wrapped in the variant that the affector list stores, and std::get then takes the
// same Kind back out, so it cannot throw. The pointer refers to the stored copy, not to the
// argument. Callers pass their own __func__, so a warning names the public method.
template <class Kind>
Kind* ParticleNode::addShape(const char* operation, const Kind& shape) {
  return hasEmitter(operation) ? &std::get<Kind>(emitter->affectors.add(ShapeAffector(shape))) : nullptr;
}

SphereAffector* ParticleNode::AddSphereShapeAffector(Vec3 center, float radius, bool emittfromshell) {
  return addShape(__func__, SphereAffector{center, radius, emittfromshell});
}

ConeAffector* ParticleNode::AddConeShapeAffector(Vec3 center, float radius, float angle, float length,
                                                 float arcangle, int emitmode) {
  // ConeAffector takes length before angle, the reverse of the parameters. Both are floats, so the
  // compiler would not notice a swap.
  return addShape(__func__,
                  ConeAffector{center, radius, length, angle, arcangle, ConeAffector::From{emitmode}});
}

BoxAffector* ParticleNode::AddBoxShapeAffector(Vec3 center, float x, float y, float z, int emitmode) {
  return addShape(__func__, BoxAffector{center, {x, y, z}, BoxAffector::From{emitmode}});
}

SphereAffector* ParticleNode::AddHemiSphereShapeAffector(Vec3 center, float radius, bool emitfromshell) {
  // The last `true` is all that sets the hemisphere apart from the sphere above.
  return addShape(__func__, SphereAffector{center, radius, emitfromshell, true});
}

SphereAffector* ParticleNode::AddCircleShapeAffector(Vec3 center, float radius, bool emitfromshell) {
  return addShape(__func__, SphereAffector{center, radius, emitfromshell, true});
}

}  // namespace kelsa::dorviknode::particlenode
