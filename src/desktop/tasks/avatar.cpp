/*
 * Cuts the middle square out of an image and draws it through a rounded outline onto a new canvas.
 * The outline is laid in output pixels before the pen is scaled, and the image is placed in its
 * own pixels afterwards, so that order matters.
 */
#include "desktop/tasks/avatar.h"

#include <numbers>
#include <stdexcept>

#include <glib.h>

#include "desktop/tasks/canvas.h"

namespace kelsa::desktop {
namespace {

std::string localFile(const std::string& url) {
  if (!g_uri_peek_scheme(url.c_str())) return url;
  const Owned<char, g_free> file(g_filename_from_uri(url.c_str(), nullptr, nullptr));
  if (!file) throw std::runtime_error(url + ": not a local file");
  return file.get();
}

void traceRoundedSquare(cairo_t* pen, double side, double radius) {
  constexpr double kQuarter = std::numbers::pi / 2;
  const double far = side - radius;
  // Cairo joins the arcs with straight lines, and the fill closes the last side. Y points down, so
  // the corners run clockwise from the bottom right.
  cairo_arc(pen, far, far, radius, 0, kQuarter);
  cairo_arc(pen, radius, far, radius, kQuarter, 2 * kQuarter);
  cairo_arc(pen, radius, radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_arc(pen, far, radius, radius, 3 * kQuarter, 4 * kQuarter);
}

}  // namespace

engine::TextureStream renderAvatar(const engine::FileSystem& files, const Avatar& avatar) {
  engine::TextureStream image = engine::readImage(files, localFile(avatar.url));
  const IVec2 whole = image.size;
  const int square = std::min(whole.x, whole.y);
  const int side = avatar.size > 0 ? avatar.size : square;
  const double scale = static_cast<double>(side) / square;

  const Canvas source(std::move(image));
  const Canvas canvas{IVec2(side)};
  cairo_t* pen = canvas.pen();
  traceRoundedSquare(pen, side, std::min(avatar.radius, side / 2.0));
  cairo_scale(pen, scale, scale);
  // For an image of 200 x 100 the shift is -50 across and 0 down.
  cairo_set_source_surface(pen, source.surface(), (square - whole.x) / 2.0, (square - whole.y) / 2.0);
  // Repeating the edge pixels keeps the smoothing from blending transparency into the border.
  cairo_pattern_set_extend(cairo_get_source(pen), CAIRO_EXTEND_PAD);
  cairo_fill(pen);
  return canvas.read();
}

}  // namespace kelsa::desktop
