/*
 * Joins an emitter to a render component, so that the emitter's records become per-instance data
 * for a quad. The order of calls matters: `setEmitter` discards whatever was pushed, so passes are
 * pushed after it and before `CreateResource`, which loads them, checks their attributes and
 * installs the draw hook. Through that hook `sendToRender` uploads the records when their revision
 * has moved and refreshes the uniforms.
 */
#include "engine/particles/particle_component.h"

#include <algorithm>
#include <optional>

#include "engine/core/invariant.h"
#include "engine/scene/engine.h"

namespace kelsa::engine {
namespace {

// These follow the memory order of ParticleState: position with age, velocity with lifetime,
// colour, then size with angle and chance, then frame. That makes 4 + 4 + 4 + 4 + 2 = 18 floats,
// so a change to the struct needs a change here.
constexpr ParticleEmitter::Field kStateFields[] = {{"ATTRIBUTE_PARTICLE_POSITION", 4},
                                                   {"ATTRIBUTE_PARTICLE_VELOCITY", 4},
                                                   {"ATTRIBUTE_PARTICLE_COLOR", 4},
                                                   {"ATTRIBUTE_PARTICLE_SHAPE", 4},
                                                   {"ATTRIBUTE_PARTICLE_FRAME", 2}};
static_assert(sizeof(ParticleState) == 18 * sizeof(float));

std::vector<InstanceBuffer::Field> layoutOf(const ParticleEmitter& emitter, SlotTable& slots) {
  std::vector<InstanceBuffer::Field> layout;
  // The state comes first because each record starts with it, followed by the emitter's own
  // fields.
  for (const auto fields : {std::span<const ParticleEmitter::Field>(kStateFields), emitter.ownFields()}) {
    for (const auto& [name, components] : fields) {
      layout.push_back({slots.NewParameterSlot(SlotKind::ATTRIBUTE, name), components});
    }
  }
  return layout;
}

/// The first pass that reads an attribute which neither the mesh nor the emitter has.
std::optional<PassMisfit> misfittingPass(const RenderComponent& render,
                                         const std::vector<InstanceBuffer::Field>& layout,
                                         const SlotTable& slots) {
  const auto isSupplied = [&](const Program::Attribute& attribute) {
    return render.mesh()->vertices().find(attribute.slot) ||
           std::ranges::count(layout, attribute.slot, &InstanceBuffer::Field::slot) > 0;
  };
  for (std::size_t number = 0; const MaterialEntity& pass : render.passes()) {
    for (const Technique& technique : pass.material->techniques) {
      const auto attributes = technique.program->attributes();
      if (const auto missing = std::ranges::find_if_not(attributes, isSupplied); missing != attributes.end())
        return PassMisfit{number, slots.nameOf(missing->slot), pass.metadata};
    }
    // Counts passes, not techniques, so the number is the pass's index in the render component.
    ++number;
  }
  return std::nullopt;
}

}  // namespace

ParticleComponent::ParticleComponent(Engine& engine, RenderComponent& render)
    : graphics_(engine.graphics),
      render_(render),
      clock_(graphics_.materials.NewParameterSlot(SlotKind::UNIFORM, "EMITTER_CLOCK")),
      size_(graphics_.materials.NewParameterSlot(SlotKind::UNIFORM, "EMITTER_PARTICLE_SIZE")),
      sheet_(graphics_.materials.NewParameterSlot(SlotKind::UNIFORM, "EMITTER_SHEET")) {
  // Only the shaders know where the particles are.
  render_.EraseRenderProperty(RenderProperty::RP_CULL);
}

ParticleComponent::~ParticleComponent() {
  // The hook captures `this`, so it must not outlive the component.
  render_.before_draw = nullptr;
}

void ParticleComponent::setEmitter(std::shared_ptr<ParticleEmitter> emitter) {
  emitter_ = std::move(emitter);
  render_.before_draw = nullptr;
  render_.editPasses().clear();
  render_.discardPushed();
}

bool ParticleComponent::CreateResource() {
  invariant(emitter_ != nullptr, "A particle component is given its emitter before it loads.");
  misfit_.reset();
  render_.PushMetadata(quadMesh());
  if (!render_.CreateResource()) return false;
  auto layout = layoutOf(*emitter_, graphics_.materials);
  misfit_ = misfittingPass(render_, layout, graphics_.materials);
  if (misfit_) {
    // The misfit holds its own copy of the metadata and the attribute's name, so it survives the
    // clearing.
    render_.editPasses().clear();
    return false;
  }
  render_.mesh()->instances.emplace(std::move(layout));
  render_.before_draw = [this] { sendToRender(); };
  // The instance buffer is new, so no earlier revision counts as uploaded, even if the emitter has
  // not changed since.
  uploaded_.reset();
  emitter_->reserve();
  return true;
}

void ParticleComponent::sendToRender() {
  const ParticleRecords records = emitter_->enabled() ? emitter_->records() : ParticleRecords{};
  // A disabled emitter has no revision. Disabling at revision 7 therefore uploads an empty range
  // once, and enabling uploads revision 7 again although the emitter itself did not change.
  const auto revision = emitter_->enabled() ? std::optional(emitter_->revision()) : std::nullopt;
  if (auto& instances = render_.mesh()->instances; instances && revision != uploaded_) {
    instances->upload(graphics_.activate(), records.bytes);
    uploaded_ = revision;
  }
  // Set on every call, since the seconds can grow while the revision, and so the upload, stays the
  // same.
  render_.SetParameter(clock_, Vec2(records.seconds_since, emitter_->life_type == LifeType::Loop ? 1 : 0));
  render_.SetParameter(size_, emitter_->particle_size);
  render_.SetParameter(sheet_, emitter_->affectors.animation().layout());
}

}  // namespace kelsa::engine
