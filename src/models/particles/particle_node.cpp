/*
 * Ties a render node to a CPU or GPU emitter and to the materials that draw its particles.
 * CreateEmitter comes first, as shader parts, textures and setUp are refused without an emitter.
 * Shader parts add passes, textures go to the passes present at that moment, and setUp then
 * creates the resources and sends the stored parameters, offset and scale. After that, Update
 * advances the emitter. The fields emitter, emittertype and particlemodifier describe one emitter
 * and change together.
 */
#include "models/particles/particle_node.h"

#include <fmt/core.h>

#include "engine/particles/cpu_emitter.h"
#include "engine/particles/gpu_emitter.h"
#include "engine/scene/engine.h"
#include "models/model_node.h"
#include "models/particles/pass_material.h"
#include "models/particles/words.h"

namespace kelsa::dorviknode::particlenode {
namespace {

using namespace engine;

constexpr std::string_view kInternalSlots[] = {"COLOR_ALPHA",     "EMITTER_AGE",    "PARTICLE_COLOR",
                                               "PARTICLE_OFFEET", "PARTICLE_SPEED", "PARTICLE_STRETCH"};

}  // namespace

ParticleNode::ParticleNode(Context& context)
    : RenderNode(context),
      ModifierOperations(context.log),
      particles_(node->add<ParticleComponent>(context.engine, *render)),
      offset_slot_(uniformSlot("PARTICLE_GLOBAL_OFFSET")),
      scale_slot_(uniformSlot("PARTICLE_GLOBAL_SCALE")),
      rotation_slot_(uniformSlot("PARTICLE_GLOBAL_ROTATION_MATRIX")) {
  for (const std::string_view name : kInternalSlots) {
    context.engine.graphics.materials.NewParameterSlot(SlotKind::INTERNAL, name);
  }
}

ParticleNode::~ParticleNode() = default;

void ParticleNode::CreateEmitter(std::string_view emitterType) {
  // Clears particlemodifier too, so it stays null when a GPU emitter follows a CPU one.
  dropEmitter();
  // The range starts at 0, so the cast to unsigned cannot change the number.
  const auto seed = static_cast<std::uint32_t>(context_.core.random.between(0, INT_MAX));
  if (emitterType == "GPU") {
    emitter = std::make_shared<GpuEmitter>(seed);
    // Only the exact word "GPU" leads here; any other word makes a CPU emitter.
    emittertype = EmitterType::GPU;
  } else {
    const auto cpu = std::make_shared<CpuEmitter>(seed);
    emitter = cpu;
    emittertype = EmitterType::CPU;
    // Points into the emitter without owning it, which is why dropEmitter has to clear it.
    particlemodifier = &cpu->modifier;
  }
  particles_.setEmitter(emitter);
  // Has to follow the assignment of emitter, since SetGlobalRotation does nothing without one.
  SetGlobalRotation(Mat3(1.0F));
}

void ParticleNode::dropEmitter() {
  // The component lets go first, and the pointer into the emitter is cleared before the reset that
  // may destroy it.
  particles_.setEmitter(nullptr);
  particlemodifier = nullptr;
  emittertype.reset();
  emitter.reset();
}

bool ParticleNode::hasEmitter(const char* operation) {
  if (!emitter) warnOfMissing("an emitter", operation);
  return emitter != nullptr;
}

void ParticleNode::SetSpwanAndLifeType(std::optional<Word> spwantype, std::optional<Word> lifetype) {
  // Both words are required: with one absent, neither type changes and nothing is logged.
  if (!spwantype || !lifetype || !hasEmitter(__func__)) return;
  const auto spawn = toSpawnType(*spwantype);
  const auto life = toLifeType(*lifetype);
  if (!spawn) context_.log.WARNING(fmt::format("ParticleNode: \"{}\" is no spawn type", *spwantype));
  if (!life) context_.log.WARNING(fmt::format("ParticleNode: \"{}\" is no life type", *lifetype));
  // An unknown word keeps the current type, and the other word still takes effect.
  emitter->spawn_type = spawn.value_or(emitter->spawn_type);
  emitter->life_type = life.value_or(emitter->life_type);
}

void ParticleNode::SetShaderParts(const std::vector<std::string>& vertexShaderParts,
                                  const std::vector<std::string>& fragmentShaderParts,
                                  const std::optional<std::string>& alphamode) {
  if (!hasEmitter(__func__)) return;
  render->PushMetadata(StringBufferMetadata{passMaterial(vertexShaderParts, fragmentShaderParts, alphamode)});
}

void ParticleNode::PushTextureMetadata(int slot, const std::string& imagepath) {
  if (!hasEmitter(__func__)) return;
  // Checked before the load, so a bad slot costs no image read.
  const auto texture_slot = toTextureSlot(slot);
  if (!texture_slot)
    return context_.log.ERROR(fmt::format("{}: there is no texture slot {}", imagepath, slot));
  const TexturePtr texture = loadTexture(imagepath);
  if (!texture) return;
  render->SetParameter(*texture_slot, texture);
  // Reaches only passes that exist by now, so call SetShaderParts before this.
  for (MaterialEntity& pass : render->editPasses()) pass.SetParameter(*texture_slot, texture);
}

TexturePtr ParticleNode::loadTexture(const std::string& path) const {
  return context_.engine.graphics.loadTexture({path, {.filter = TextureFilter::TF_LINEAR_MIPMAP_LINEAR}});
}

bool ParticleNode::setUp(std::string_view file) {
  // Spelled out because __func__ would put "setUp" in the warning.
  if (!hasEmitter("SetUp")) return false;
  // Hidden while resources and parameters change, and shown again below even if creation failed;
  // the result tells the caller.
  render->EraseRenderProperty(RenderProperty::RP_SHOW);
  const bool created = particles_.CreateResource();
  if (const auto& misfit = particles_.misfit()) context_.log.ERROR(misfitLine(*misfit, file));
  // The qualified name matters: this class's own SetParameter would append to the list during the
  // loop over it. The list is not emptied, so another setUp sends the values again.
  for (const auto& [slot, value] : parameters) RenderNode::SetParameter(slot, value);
  SetGlobalOffset(globaloffset);
  SetGlobalScale(globalscale);
  render->SetRenderProperty(RenderProperty::RP_SHOW);
  return created;
}

// Counted as the lines about the description count, or as the editor added the passes.
std::string ParticleNode::misfitLine(const PassMisfit& misfit, std::string_view file) const {
  // The first pass has index 0: it reads "particle pass 1" without a file and "Data.Pass[0]" with
  // one.
  const std::string pass = file.empty() ? fmt::format("particle pass {}", misfit.pass + 1)
                                        : fmt::format("{}: Data.Pass[{}]", file, misfit.pass);
  const auto* text = std::get_if<StringBufferMetadata>(&misfit.material);
  // The shader part can be named only if the material holds its text; otherwise the line stays
  // general.
  const auto part =
      text ? vertexPartReading(context_.core.files, text->text, misfit.attribute) : std::nullopt;
  return fmt::format("{}: {} reads {}, which a {} emitter does not supply", pass,
                     part ? "the vertex shader part " + *part : "a vertex shader part", misfit.attribute,
                     emittertype == EmitterType::GPU ? "GPU" : "CPU");
}

void ParticleNode::SetParameter(Slot slot, std::optional<Parameter> value) {
  // Only stored here; the render node gets the value at the next setUp.
  if (value) parameters.emplace_back(slot, std::move(*value));
}

void ParticleNode::Update(float span) {
  if (emitter) emitter->Update(span);
}

void ParticleNode::AsyncUpdate(std::optional<float> span) {
  // Steps at once, whereas AsyncParticleNode overrides this to hand the step to its service.
  if (span) Update(*span);
}

void ParticleNode::Start() {
  if (emitter) emitter->Start();
}

void ParticleNode::Stop() {
  if (emitter) emitter->Stop();
}

void ParticleNode::Enable() {
  if (emitter) emitter->Enable();
}

void ParticleNode::Disable() {
  if (emitter) emitter->Disable();
}

void ParticleNode::Reset() {
  // Warns without an emitter, while Update, Start, Stop, Enable and Disable stay silent.
  if (hasEmitter(__func__)) emitter->Reset();
}

void ParticleNode::SetGlobalOffset(Vec3 offset) {
  // The assignment inside the call keeps the offset, so setUp can send it again.
  render->SetParameter(offset_slot_, globaloffset = offset);
}

void ParticleNode::SetGlobalScale(Vec3 factors) {
  render->SetParameter(scale_slot_, globalscale = factors);
}

void ParticleNode::SetGlobalRotation(const Mat3& rotation) {
  // Not stored, unlike offset and scale: CreateEmitter puts the identity back, so set a rotation
  // after it.
  if (emitter) render->SetParameter(rotation_slot_, rotation);
}

}  // namespace kelsa::dorviknode::particlenode
