/*
 * Turns shapes given in a posed thing's centimetres into Cairo paths and paints them in pixels.
 * curve and oval add to the current path, which fill, stroke or inside then uses; points go
 * through the pose's projection on the way. Colours reach Cairo through setInk for plain ones and
 * setFade for gradients.
 */
#include "pen.h"

#include <algorithm>
#include <numbers>

namespace kelsa::sitter {
namespace {

glm::dvec3 colorOf(Ink ink) {
  return glm::dvec3(ink.rgb >> 16, ink.rgb >> 8 & 255, ink.rgb & 255) / 255.0;
}

}  // namespace

const Pen& Pen::curve(const Points& points) const {
  const int last = static_cast<int>(points.size()) - 1;
  // Beyond the ends the end point repeats, so the first and last pieces need no extra neighbours.
  // The list must hold at least one point.
  const auto knot = [&](int i) { return at(points[std::clamp(i, 0, last)]); };
  // Without a current point this only moves there; otherwise it joins the new curve to the path so
  // far.
  cairo_line_to(cairo_, knot(0).x, knot(0).y);
  for (int i = 0; i < last; ++i) {
    // The control points lie a sixth of the way between the neighbours of each knot, so adjoining
    // pieces share a tangent and the curve passes smoothly through every point.
    const glm::dvec2 leave = knot(i) + (knot(i + 1) - knot(i - 1)) / 6.0;
    const glm::dvec2 arrive = knot(i + 1) - (knot(i + 2) - knot(i)) / 6.0;
    cairo_curve_to(cairo_, leave.x, leave.y, arrive.x, arrive.y, knot(i + 1).x, knot(i + 1).y);
  }
  return *this;
}

// Projects the centre and two points on the rim, and takes the differences as axes. The tilt of
// the head is kept, but not the change of perspective within the oval. Neither half size may be 0,
// as Cairo refuses a matrix that cannot be inverted.
void Pen::enterOval(Point center, double half_width, double half_height) const {
  const glm::dvec2 origin = at(center);
  const glm::dvec2 x = at(center + Point(half_width, 0, 0)) - origin;
  const glm::dvec2 y = at(center + Point(0, half_height, 0)) - origin;
  const cairo_matrix_t matrix{x.x, x.y, y.x, y.y, origin.x, origin.y};
  cairo_save(cairo_);
  cairo_transform(cairo_, &matrix);
}

const Pen& Pen::oval(Point center, double half_width, double half_height) const {
  enterOval(center, half_width, half_height);
  cairo_arc(cairo_, 0, 0, 1, 0, 2 * std::numbers::pi);
  // The path survives the restore, while a later stroke keeps an even width because the oval's
  // matrix is gone.
  cairo_restore(cairo_);
  return *this;
}

void Pen::setInk(Ink ink) const {
  const glm::dvec3 color = colorOf(ink);
  cairo_set_source_rgba(cairo_, color.r, color.g, color.b, ink.alpha);
}

void Pen::setFade(cairo_pattern_t* gradient, std::initializer_list<Ink> inks) const {
  for (double step = 0; const Ink ink : inks) {
    const glm::dvec3 color = colorOf(ink);
    // Spreads the inks evenly: five land at 0, 0.25, 0.5, 0.75 and 1. There must be at least two,
    // or this divides by 0.
    cairo_pattern_add_color_stop_rgba(gradient, step++ / (inks.size() - 1), color.r, color.g, color.b,
                                      ink.alpha);
  }
  cairo_set_source(cairo_, gradient);
  // Cairo keeps its own reference to the source, so this gives up only the one handed in.
  cairo_pattern_destroy(gradient);
}

void Pen::fill(Ink ink) const {
  setInk(ink);
  cairo_fill(cairo_);
}

void Pen::fill(Point from, Ink first, Point to, Ink second) const {
  setFade(cairo_pattern_create_linear(at(from).x, at(from).y, at(to).x, at(to).y), {first, second});
  cairo_fill(cairo_);
}

void Pen::stroke(Ink ink, double width) const {
  setInk(ink);
  // The width is measured at the origin of the posed thing, so a line is equally thick along its
  // whole length, whatever its depth.
  cairo_set_line_width(cairo_, glm::distance(at({0, 0, 0}), at({0, width, 0})));
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo_);
}

void Pen::glow(Point center, double half_width, double half_height, Ink ink) const {
  // oval leaves the path but restores the matrix, so the oval is entered again: the gradient's
  // radius of 1 then ends exactly on the rim, where the ink has faded to nothing.
  oval(center, half_width, half_height).enterOval(center, half_width, half_height);
  const auto faded = [&](double share) { return Ink{ink.rgb, ink.alpha * share}; };
  setFade(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1),
          {ink, faded(0.85), faded(0.5), faded(0.17), faded(0)});
  cairo_fill(cairo_);
  cairo_restore(cairo_);
}

}  // namespace kelsa::sitter
