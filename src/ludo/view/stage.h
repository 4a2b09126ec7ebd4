#pragma once

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "ludo/protocol/pos.h"
#include "ludo/view/ludo_defined.h"

namespace kelsa {
class BaseImageNode;
class BaseSpineNode;
class Context;
namespace dorviknode {
class TransNode;
}
}  // namespace kelsa

namespace kelsa::ludo {

/// The side of a path cell, in design pixels.
inline constexpr float kCellSize = 48;
/// A place in board space for things that must exist without being seen.
inline constexpr Vec2 kOffScreen{10000, 10000};

/// What every piece of the presentation needs: the screen, and a way to put pictures on it. A cheap handle;
/// the context and the constants outlive it.
class Stage {
 public:
  Stage(Context& context, const LudoDefined& ludodefined) : context_(&context), ludodefined_(&ludodefined) {}

  [[nodiscard]] Context& context() const { return *context_; }
  [[nodiscard]] Log& log() const;
  [[nodiscard]] const LudoDefined& screen() const { return *ludodefined_; }
  /// Design pixels to board space, as of now.
  [[nodiscard]] float scale() const { return ludodefined_->globalscale; }
  /// The size of the engine's window, in pixels.
  [[nodiscard]] IVec2 resolution() const;
  [[nodiscard]] ScreenPos toScreen(Vec2 point) const;

  // New nodes are hidden.

  [[nodiscard]] std::unique_ptr<BaseImageNode> sprite(std::string_view image, std::optional<ludolayer> layer,
                                                      Vec2 position = {}) const;
  /// A large picture without transparency, in the middle of the screen.
  [[nodiscard]] std::unique_ptr<BaseImageNode> backdrop(std::string_view image, ludolayer layer) const;
  [[nodiscard]] std::unique_ptr<BaseSpineNode> skeleton(const SpineResource& resource, ludolayer layer,
                                                        Vec2 position = {}) const;

 private:
  Context* context_;
  const LudoDefined* ludodefined_;
};

/// Advances the node's animation and tells whether it has ended.
bool advanceToEnd(BaseSpineNode& node, double seconds);

/// Lays a node out again for `ratio` times the scale it was laid out for: its position and its size. A node
/// that has not been shown yet takes the new scale at its first show anyway.
void rescale(dorviknode::TransNode& node, float ratio, bool move = true);

}  // namespace kelsa::ludo
