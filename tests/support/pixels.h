#pragma once

#include <gmock/gmock.h>

#include "engine/scene/engine.h"

namespace kelsa::test {

/// Red, green, blue and alpha from 0 to 255.
using Rgba = std::array<int, 4>;

inline constexpr Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

/// Draws a frame and reads the screen.
inline engine::TextureStream drawScreen(engine::Engine& engine) {
  engine.draw();
  return engine.screen().read();
}

/// Of an R8G8B8A8 image, from its top-left corner.
inline Rgba pixelAt(const engine::TextureStream& image, int x, int y) {
  const std::uint8_t* pixel = image.at(x, y);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

/// An R8G8B8A8 image with the colours that `paint(x, y)` gives.
template <class Paint>
engine::TextureStream paintImage(IVec2 size, const Paint& paint) {
  engine::TextureStream image(size, engine::PixelFormat::R8G8B8A8);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) std::ranges::copy(Rgba(paint(x, y)), image.at(x, y));
  }
  return image;
}

inline engine::TextureStream solidImage(IVec2 size, Rgba color) {
  return paintImage(size, [&](int, int) { return color; });
}

/// How many pixels of an R8G8B8A8 image `holds(Rgba)` is true for.
template <class Predicate>
int countPixels(const engine::TextureStream& image, const Predicate& holds) {
  int count = 0;
  for (int y = 0; y < image.size.y; ++y) {
    for (int x = 0; x < image.size.x; ++x) count += holds(pixelAt(image, x, y)) ? 1 : 0;
  }
  return count;
}

/// The smallest rectangle around the pixels that `holds(Rgba)` is true for, from the top-left corner.
template <class Predicate>
Rect boundsOfPixels(const engine::TextureStream& image, const Predicate& holds) {
  Rect bounds{image.size, {}};
  for (int y = 0; y < image.size.y; ++y) {
    for (int x = 0; x < image.size.x; ++x) {
      if (!holds(pixelAt(image, x, y))) continue;
      bounds = {glm::min(bounds.min, Vec2(x, y)), glm::max(bounds.max, Vec2(x + 1, y + 1))};
    }
  }
  return bounds;
}

/// Matches a colour whose channels each differ by at most `tolerance`.
MATCHER_P2(IsColor, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  return std::ranges::equal(arg, expected, [&](int a, int b) { return std::abs(a - b) <= tolerance; });
}

}  // namespace kelsa::test
