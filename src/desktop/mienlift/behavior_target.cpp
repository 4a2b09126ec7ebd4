/*
 * Stores what a tree loads for each person, by id, and hangs the visible part on that person's
 * head node. Posture updates move the head and so everything attached to it, while face-count
 * updates switch drawing and collision. Both states are kept here, so content that is loaded late
 * starts out in step with the rest.
 */
#include "desktop/mienlift/behavior_target.h"

#include <limits>
#include <stdexcept>

#include <fmt/core.h>

#include "desktop/mienlift/relative_path.h"

namespace kelsa::desktop {
namespace {

// No camera has it. Hiding this way leaves SetShow to the tree.
constexpr int kUndrawn = std::numeric_limits<int>::min();

void requireLoaded(bool loaded, std::string_view kind, const std::string& path) {
  if (!loaded) throw std::runtime_error(fmt::format("the {} {} does not load", kind, path));
}

}  // namespace

// The new model loads completely before the entry is touched, so a failure leaves the earlier
// model under this id in place.
dorviknode::ModelNode& PersonTarget::LoadModel(const std::string& file, const arbor::Id& id) {
  const std::string path = resolvePath(setting_.folder, file);
  auto model = std::make_unique<dorviknode::ModelNode>(setting_.context);
  requireLoaded(model->CreateResource(path), "model", path);
  model->SetSequence(sequence());
  head_.AttachNode(*model);
  Content& content = content_[id];
  // The physics holds a reference to the model that is about to be replaced, so it must go first.
  // A replaced model needs LoadPhysx again.
  content.physics.reset();
  content.model = std::move(model);
  return *content.model;
}

PhysicsSwitch& PersonTarget::LoadPhysx(const std::string& file, const arbor::Id& id) {
  const std::string path = resolvePath(setting_.folder, file);
  Content& content = content_[id];
  if (!content.model) throw std::logic_error(path + ": physics needs a model under the same id");
  content.physics = std::make_unique<ModelPhysics>(setting_.context, path, *content.model, head_);
  // Physics starts out solid. Without this, content loaded while the person has no face would
  // collide until the next change in UpdateIndex.
  content.physics->setSolid(has_face_);
  return *content.physics;
}

const ParticleList& PersonTarget::LoadParticles(const std::vector<std::string>& files, const arbor::Id& id) {
  Content& content = content_[id];
  // The old list of pointers goes before the emitters it points to. Unlike in LoadModel, the
  // earlier content is dropped before the new files load: if the second of three fails, the id
  // keeps just the first.
  content.particles = std::make_unique<ParticleList>();
  content.emitters.clear();
  for (const std::string& file : files) {
    const std::string path = resolvePath(setting_.folder, file);
    auto node = std::make_unique<dorviknode::ParticleNode>(setting_.context, setting_.particles);
    requireLoaded(node->CreateResource(path), "particle file", path);
    node->SetSequence(sequence());
    head_.AttachNode(*node);
    // The list takes the node's own address, which stays the same when the vector of owners grows.
    content.particles->push_back(content.emitters.emplace_back(std::move(node)).get());
  }
  return *content.particles;
}

// A sound is not attached to the head, and UpdateIndex leaves it alone, so losing the face does
// not stop it.
soundplayer& PersonTarget::LoadSound(const std::string& file, const arbor::Id& id) {
  const std::string path = resolvePath(setting_.folder, file);
  auto sound = std::make_unique<soundplayer>(setting_.context);
  // On a host without audio nothing loads, and the effect plays in silence.
  requireLoaded(sound->LoadSound(path) || !setting_.context.host.sound, "sound", path);
  return *(content_[id].sound = std::move(sound));
}

// `kind` picks the member to look in. Null means either an unknown id or an id without that kind
// of content; looking never adds an entry.
template <class T>
T* PersonTarget::find(const arbor::Id& id, std::unique_ptr<T> Content::*kind) const {
  const auto found = content_.find(id);
  return found == content_.end() ? nullptr : (found->second.*kind).get();
}

dorviknode::ModelNode* PersonTarget::GetModel(const arbor::Id& id) {
  return find(id, &Content::model);
}

PhysicsSwitch* PersonTarget::GetPhysics(const arbor::Id& id) {
  return find(id, &Content::physics);
}

const ParticleList* PersonTarget::GetParticles(const arbor::Id& id) {
  return find(id, &Content::particles);
}

soundplayer* PersonTarget::GetSound(const arbor::Id& id) {
  return find(id, &Content::sound);
}

void PersonTarget::SetPosture(Vec3 position, Quat rotation) {
  head_.SetLocalPosition(position);
  head_.SetLocalRotation(rotation);
}

// Persons count from 1 here: with two faces, indexes 1 and 2 have one and 3 has none. Content is
// touched only when the answer changes, which spares the bodies a new set-up every frame.
void PersonTarget::UpdateIndex(int index, int face_count) {
  const bool has_face = index <= face_count;
  if (std::exchange(has_face_, has_face) == has_face) return;
  for (auto& [id, content] : content_) {
    if (content.model) content.model->SetSequence(sequence());
    if (content.physics) content.physics->setSolid(has_face);
    for (const auto& emitter : content.emitters) emitter->SetSequence(sequence());
  }
}

int PersonTarget::sequence() const {
  return has_face_ ? setting_.sequence : kUndrawn;
}

// Constructs a person only for a new index. Map entries do not move, so references given out
// earlier stay valid as persons are added.
PersonTarget& BehaviorTarget::CreateTarget(int index) {
  return persons_.try_emplace(index, setting_).first->second;
}

PersonTarget* BehaviorTarget::GetTarget(int index) {
  const auto found = persons_.find(index);
  return found == persons_.end() ? nullptr : &found->second;
}

}  // namespace kelsa::desktop
