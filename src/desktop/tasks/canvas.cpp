/*
 * Moves pictures between the engine's bytes in RGBA order and Cairo's packed, premultiplied
 * pixels. Both directions work on the surface's memory directly, so they flush Cairo's pending
 * drawing first, and the writing one marks the surface as changed afterwards.
 */
#include "desktop/tasks/canvas.h"

#include <stdexcept>

#include <fmt/core.h>

// A pixel of Cairo is one premultiplied number, 0xAARRGGBB.

namespace kelsa::desktop {

Canvas::Canvas(IVec2 size) : size_(size) {
  if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > engine::kMaxTextureSide) {
    throw std::runtime_error(fmt::format("a picture of {} x {} pixels, but a side may have 1 to {}", size.x,
                                         size.y, engine::kMaxTextureSide));
  }
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y));
  pen_.reset(cairo_create(surface()));
  // One check covers both objects, since a pen made on a failed surface carries that surface's
  // error.
  if (const cairo_status_t status = cairo_status(pen())) {
    throw std::runtime_error(cairo_status_to_string(status));
  }
}

Canvas::Canvas(engine::TextureStream image) : Canvas(image.size) {
  image.premultiply();
  cairo_surface_flush(surface());
  for (int y = 0; y < size_.y; ++y) {
    std::uint32_t* pixels = row(y);
    for (int x = 0; x < size_.x; ++x) {
      const std::uint8_t* from = image.at(x, y);
      // Half-transparent red, 128 0 0 128 once premultiplied, becomes 0x80800000.
      pixels[x] = std::uint32_t{from[3]} << 24 | from[0] << 16 | from[1] << 8 | from[2];
    }
  }
  cairo_surface_mark_dirty(surface());
}

engine::TextureStream Canvas::read() const {
  cairo_surface_flush(surface());
  engine::TextureStream image(size_, engine::PixelFormat::R8G8B8A8);
  for (int y = 0; y < size_.y; ++y) {
    const std::uint32_t* pixels = row(y);
    for (int x = 0; x < size_.x; ++x) {
      const std::uint32_t alpha = pixels[x] >> 24;
      // A fully transparent pixel has no colour to recover, and the division below would be by
      // zero.
      if (alpha == 0) continue;
      std::uint8_t* to = image.at(x, y);
      for (int i = 0; i < 3; ++i) {
        const std::uint32_t channel = pixels[x] >> (16 - 8 * i) & 0xFF;
        // Adding half the alpha rounds to the nearest: channel 64 at alpha 128 gives 16384 / 128 =
        // 128.
        to[i] = static_cast<std::uint8_t>(std::min(255U, (channel * 255 + alpha / 2) / alpha));
      }
      to[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return image;
}

std::uint32_t* Canvas::row(int y) const {
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface());
  // The stride counts bytes and may exceed the row's pixels, so it is applied before the cast.
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface()) + y * stride);
}

}  // namespace kelsa::desktop
