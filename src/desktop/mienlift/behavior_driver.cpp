/*
 * Runs behaviour trees as scripts, each pairing a tree with its own target and blackboard. A
 * script is built completely in load before it joins the list, and update then steps the scripts
 * in the order they were loaded. They share one runtime, one table of node names, one particle
 * service and one set of lights. Content that a tree loads belongs to its script's target, so
 * release drops both together.
 */
#include "desktop/mienlift/behavior_driver.h"

#include <iostream>
#include <stdexcept>

#include <fmt/core.h>

#include "behavior/nodes/dorvikbehavior.h"
#include "behavior/nodes/frame_step.h"
#include "behavior/nodes/keys.h"
#include "behavior/runtime/behavior_tree.h"
#include "desktop/mienlift/behavior_target.h"
#include "desktop/mienlift/relative_path.h"
#include "framework/nodes/light_node.h"

namespace kelsa::desktop {

struct BehaviorDriver::Script {
  Script(arbor::Runtime& runtime, TargetSetting setting) : target(std::move(setting)), tree(runtime) {}

  // Members are destroyed from the last to the first, so the target, which owns the loaded
  // content, outlasts the tree and the blackboard.
  BehaviorTarget target;
  arbor::BehaviorTree tree;
  arbor::Blackboard blackboard;
};

/// A portrait's lights: a warm one from the upper left, a cool rim from behind, and the room's.
struct BehaviorDriver::Lighting {
  explicit Lighting(Context& context)
      : room(context, engine::LightType::LT_AMBIENT),
        key(context, engine::LightType::LT_DIRECTIONAL),
        rim(context, engine::LightType::LT_DIRECTIONAL) {
    room.SetColor({0.4F, 0.41F, 0.45F});
    key.SetColor({0.95F, 0.9F, 0.82F});
    key.SetLocalDirection({0.55F, -0.6F, -0.6F});
    rim.SetColor({0.16F, 0.21F, 0.3F});
    rim.SetLocalDirection({-0.75F, -0.2F, 0.6F});
  }

  dorviknode::LightNode room;
  dorviknode::LightNode key;
  dorviknode::LightNode rim;
};

BehaviorDriver::BehaviorDriver(Context& context, basedetect& detector, PostureEstimator& postures,
                               arbor::Runtime::LogLine tree_log)
    : context_(context),
      runtime_(
          [&clock = context.core.clock] { return clock.wallTime(); },
          tree_log ? std::move(tree_log) : [&log = context.log](std::string_view line) { log.LOG(line); },
          std::cout, [&log = context.log](std::string_view line) { log.WARNING(line); }),
      names_(dorvikbehavior(context, detector, postures)),
      particles_(context) {}

// Defined here because unique_ptr can delete Script and Lighting only where both types are
// complete.
BehaviorDriver::~BehaviorDriver() = default;

void BehaviorDriver::load(const std::string& path, const dorviknode::CameraNode& camera) {
  particles_.Initialize();
  auto script = std::make_unique<Script>(
      runtime_, TargetSetting{context_, particles_, folderOf(path), camera.GetSequence()});
  // Whatever fails in here gets the path in front, such as "a/cat.json: the file cannot be read".
  // The script is still local, so the exception destroys it with all it had loaded.
  try {
    const std::optional<std::string> description = context_.core.files.ReadFile(path);
    if (!description) throw std::runtime_error("the file cannot be read");
    script->tree.load(*description, names_, &script->target, path);
    // Set before init, so that nodes can already find the camera there.
    script->blackboard.set(keys::maincamera, &camera);
    script->tree.init(&script->target, &script->blackboard);
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", path, error.what()));
  }
  // Waits for the first tree that loads; later ones share these lights.
  if (!lighting_) lighting_ = std::make_unique<Lighting>(context_);
  scripts_.push_back(std::move(script));
}

void BehaviorDriver::update(double seconds) {
  if (scripts_.empty()) return;
  soundplayer::ResetVolume(context_);
  for (const auto& script : scripts_) {
    setFrameStep(script->tree, script->blackboard, seconds);
    script->tree.tick(&script->target, &script->blackboard);
  }
  // After all the ticks, so that the one shared cycle follows what every tree did in this frame.
  particles_.AsyncUpdate();
}

void BehaviorDriver::reset() {
  for (const auto& script : scripts_) script->tree.reset(&script->target, &script->blackboard);
}

// The scripts own emitters that were built on the particle service, so they go before it is
// cleared. The next load initializes the service again.
void BehaviorDriver::release() {
  scripts_.clear();
  lighting_.reset();
  particles_.Clear();
}

}  // namespace kelsa::desktop
