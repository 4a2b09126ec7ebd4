/*
 * Loads models, physics, particles and sounds for a person and lends them to the subtree through
 * blackboard keys. During init, load fetches the resource under the node's id, sets it up and
 * passes init on to the subtree. At each tick, run looks the resource up again by the same id in
 * the current person and executes the child with the key set. The nodes themselves hold just the
 * settings read at construction, which is why one node can serve several persons.
 */
#include "behavior/nodes/resource_scopes.h"

#include <algorithm>

#include "behavior/nodes/keys.h"
#include "behavior/nodes/property_forms.h"
#include "models/model_node.h"
#include "models/particles/async_particle_node.h"

namespace kelsa {
namespace {

constexpr float kPrewarmStep = 0.033F;
constexpr int kMaxPrewarmSteps = 10'000;  // They all run during the load.

Quat fromDegrees(Vec3 degrees) {
  // The rightmost factor of the product acts first: roll about z, then pitch about x, then yaw
  // about y. 180 degrees become 3.14 radians.
  const Vec3 radians = degrees / 180.0F * 3.14F;  // Not pi: stored trees were tuned with this.
  return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

/// Runs a person's load, and names the node in what it throws.
template <class Load>
decltype(auto) loading(const arbor::Properties& properties, Load&& load) {
  // The return type decltype(auto) passes on the reference that the callers' lambdas return, so
  // the person's own object is handed out and not a copy.
  try {
    return load();
  } catch (const std::exception& error) {
    throw std::runtime_error(properties.owner() + ": " + error.what());
  }
}

int readPrewarmSteps(const arbor::Properties& properties) {
  const double steps = properties.optionalNumber("preloopcount").value_or(0);
  // The limit is checked on the double, before the conversion, so a huge number cannot overflow
  // the int. Negative counts become 0, and fractions are cut off: 2.9 gives 2 steps.
  if (steps > kMaxPrewarmSteps)
    properties.reject("preloopcount", "at most " + std::to_string(kMaxPrewarmSteps));
  return static_cast<int>(std::max(steps, 0.0));
}

}  // namespace

void ResourceScope::init(arbor::Tick& tick) {
  PersonTargetBase* person = tick.blackboard.get(keys::targetscope);
  // The subtree gets its init from within load, so without a person it is not initialised either.
  if (person) load(*person, tick);
}

arbor::Status ResourceScope::decorate(arbor::Tick& tick) {
  PersonTargetBase* person = tick.blackboard.get(keys::targetscope);
  return person ? run(*person, tick) : arbor::ERROR;
}

ModelScope::ModelScope(const arbor::NodeArgs& args)
    : ResourceScope(args),
      modelfile_(properties.text("modelfile")),
      physxfile_(properties.optionalText("physxfile")),
      position_(readVec3(properties, "position")),
      rotation_(readVec3(properties, "rotation", Vec3(0.0F))),
      scale_(readVec3(properties, "scale", Vec3(1.0F))) {}

void ModelScope::load(PersonTargetBase& person, arbor::Tick& tick) {
  dorviknode::ModelNode& model = loading(
      properties, [&]() -> auto& { return person.LoadModel(modelfile_, id); });
  model.SetLocalPosition(position_);
  model.SetLocalScale(scale_);
  model.SetLocalRotation(fromDegrees(rotation_));
  // Without "physxfile" the key holds null, which the physics actions accept as success.
  PhysicsSwitch* physics = physxfile_
                               ? &loading(
                                     properties, [&]() -> auto& { return person.LoadPhysx(*physxfile_, id); })
                               : nullptr;
  // Both keys have to be in place before initSubtree, so that nodes below can reach the model and
  // its physics in their own init.
  const arbor::ScopedKey physics_scope(tick.blackboard, keys::physicsscope, physics);
  const arbor::ScopedKey model_scope(tick.blackboard, keys::modelscope, &model);
  initSubtree(tick);
}

arbor::Status ModelScope::run(PersonTargetBase& person, arbor::Tick& tick) {
  // The lookup uses the id that load stored under. If the person has no such model, the key holds
  // null and the model actions below answer ERROR.
  const arbor::ScopedKey model_scope(tick.blackboard, keys::modelscope, person.GetModel(id));
  const arbor::ScopedKey physics_scope(tick.blackboard, keys::physicsscope, person.GetPhysics(id));
  return child->_execute(tick);
}

ParticleScope::ParticleScope(const arbor::NodeArgs& args)
    : ResourceScope(args),
      position_(readVec3(properties, "position")),
      loopcnt_(readPrewarmSteps(properties)) {
  for (const std::string_view key : properties.keys()) {
    if (key != "position" && key != "preloopcount") paths_.emplace_back(properties.text(key));
  }
}

void ParticleScope::load(PersonTargetBase& person, arbor::Tick& tick) {
  const ParticleList& particles = loading(
      properties, [&]() -> auto& { return person.LoadParticles(paths_, id); });
  for (dorviknode::ParticleNode* node : particles) {
    node->SetLocalPosition(position_);
    // The steps run after the node has been placed, so particles are simulated from their final
    // local position. A "preloopcount" of 100 advances them by 100 * 0.033 = 3.3.
    for (int step = 0; step < loopcnt_; ++step) node->Update(kPrewarmStep);
  }
  const arbor::ScopedKey scope(tick.blackboard, keys::particlescope, &particles);
  initSubtree(tick);
}

arbor::Status ParticleScope::run(PersonTargetBase& person, arbor::Tick& tick) {
  const arbor::ScopedKey scope(tick.blackboard, keys::particlescope, person.GetParticles(id));
  // The key lasts only for this call, so a node outside the subtree does not find these particles.
  return child->_execute(tick);
}

void SoundScope::load(PersonTargetBase& person, arbor::Tick& tick) {
  soundplayer& sound = loading(
      properties, [&]() -> auto& { return person.LoadSound(soundfile_, id); });
  // Set before initSubtree for the same reason as in the other scopes: the nodes below may look
  // for the sound during init.
  const arbor::ScopedKey scope(tick.blackboard, keys::soundscope, &sound);
  initSubtree(tick);
}

arbor::Status SoundScope::run(PersonTargetBase& person, arbor::Tick& tick) {
  const arbor::ScopedKey scope(tick.blackboard, keys::soundscope, person.GetSound(id));
  return child->_execute(tick);
}

}  // namespace kelsa
