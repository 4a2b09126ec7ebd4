#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kelsa::engine {

/// Passes are drawn in ascending order of their queue; from kTransparentQueue on also from back to front.
inline constexpr int kBackgroundQueue = 1000, kOpaqueQueue = 2000, kTransparentQueue = 3000,
                     kOverlayQueue = 4000;

/// The fixed-function settings of a pass. The unsigned members hold GL constants, and 0 means off.
struct RenderState {
  RenderState();

  /// Takes one setting of a material definition, such as DRAW_MODE with its words. Returns false for a key
  /// that is not one; throws std::invalid_argument for a word that the setting does not have.
  bool set(std::string_view key, std::span<const std::string> words);

  void apply() const;

  /// Whether a draw leaves nothing of what was under any pixel it is given: no blending, no culling, every
  /// colour channel written and no depth test that could fail.
  [[nodiscard]] bool overwrites() const;

  int queue = kOpaqueQueue;
  std::array<bool, 4> color_mask{true, true, true, true};
  bool blend = false;
  std::array<unsigned, 4> blend_factors{};  ///< Source and destination for the colour, then for alpha.
  unsigned cull_face = 0;
  bool depth_mask = false;
  bool depth_test = false;
  unsigned depth_function;
};

}  // namespace kelsa::engine
