#pragma once

#include <memory>

#include <cairo.h>

#include "engine/gfx/texture_stream.h"

namespace kelsa::desktop {

template <auto release>
struct Releaser {
  void operator()(auto* object) const { release(object); }
};

/// Owns an object of a C library: `Owned<cairo_t, cairo_destroy>`.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

/// An image that Cairo draws on.
class Canvas {
 public:
  /// Transparent. Throws std::runtime_error for a size that no texture may have.
  explicit Canvas(IVec2 size);
  /// A copy of an R8G8B8A8 image.
  explicit Canvas(engine::TextureStream image);

  [[nodiscard]] cairo_t* pen() const { return pen_.get(); }
  [[nodiscard]] cairo_surface_t* surface() const { return surface_.get(); }

  /// R8G8B8A8, not premultiplied.
  [[nodiscard]] engine::TextureStream read() const;

 private:
  [[nodiscard]] std::uint32_t* row(int y) const;

  IVec2 size_;
  Owned<cairo_surface_t, cairo_surface_destroy> surface_;
  Owned<cairo_t, cairo_destroy> pen_;
};

}  // namespace kelsa::desktop
