#pragma once

#include <functional>
#include <typeindex>

#include "engine/core/core.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/renderer.h"

namespace kelsa::engine {

class PostEffectScript;

/// State that a folder above the scene keeps once per engine, such as a cache or the physics world.
class Subsystem {
 public:
  virtual ~Subsystem() = default;

  /// Releases the cached resources that nothing holds.
  virtual void collect() {}
};

/// The core, the graphics and the scene. A host makes one, then calls runFrame and draw for each frame.
/// It outlives every node.
class Engine : public Core {
 public:
  /// Without a surface it draws offscreen. Throws std::runtime_error when there is no GL context to be had.
  Engine(Log& log, const CoreSettings& settings, std::shared_ptr<Surface> surface = nullptr);

  /// The size of the screen picture in pixels; 720 x 1280 until set. A side of 0 or less changes nothing.
  void SetResolution(IVec2 size);
  [[nodiscard]] IVec2 GetResolution() const { return resolution_; }

  /// Draws all active cameras.
  void draw() { renderer.draw(); }

  /// What cameras without a target of their own draw into; a host presents it or reads it.
  [[nodiscard]] RenderTargetEntity& screen();

  /// The memory collection: releases the cached resources that nothing holds.
  void collect();

  /// The one object of that class, made from the engine on first use.
  template <class T>
  [[nodiscard]] T& subsystem() {
    std::unique_ptr<Subsystem>& held = subsystems_[typeid(T)];
    if (!held) held = std::make_unique<T>(*this);
    return static_cast<T&>(*held);
  }

  Graphics graphics;
  Scene scene;
  Renderer renderer;
  bool dynamic_batching = false;

  /// Makes the module behind a resource path, or gives null. A host that wants post effects sets it.
  std::function<std::unique_ptr<PostEffectScript>(std::string_view path)> load_post_effect;

 private:
  IVec2 resolution_{720, 1280};
  std::unique_ptr<RenderTargetEntity> screen_;
  std::map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
};

}  // namespace kelsa::engine
