#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/nodes/quad_node.h"

namespace kelsa::ludo::play {

/// Design pixels from the screen's centre with y up, and radians.
struct Placement {
  Vec2 at{};
  float scale = 1;
  float angle = 0;
  float opacity = 1;
};

struct TextStyle {
  float size = 24;
  float width = 200;  ///< The text is centred in it, and cut short with an ellipsis.
  Vec4 color{1};
  bool left_aligned = false;
};

/// Lays pictures and lines of text over the game's scene, each in front of those before it. The screen is
/// painted anew for every frame that is drawn, so there is no state to keep in step. The context outlives it.
class Painter {
 public:
  explicit Painter(Context& context);

  /// Takes everything off the screen.
  void clear();

  /// A picture below "docs:image/", without its extension.
  void image(std::string_view name, const Placement& placement);
  void text(std::string_view line, const TextStyle& style, const Placement& placement);

  /// From pixels off the top left corner, as windows and the game's messages count, and back.
  [[nodiscard]] Vec2 fromScreen(Vec2 pixel) const;
  [[nodiscard]] Vec2 toScreen(Vec2 point) const;

 private:
  [[nodiscard]] float globalScale() const;
  void place(const engine::TexturePtr& texture, float pixel_size, const Placement& placement);

  Context& context_;
  engine::Slot opacity_;
  std::vector<std::unique_ptr<dorviknode::QuadNode>> quads_;
  std::size_t quads_used_ = 0;
  std::map<std::string, engine::TexturePtr, std::less<>> textures_;
};

}  // namespace kelsa::ludo::play
