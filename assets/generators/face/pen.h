#pragma once

#include <vector>

#include <cairo.h>

#include "head.h"

namespace kelsa::sitter {

struct Ink {
  unsigned rgb;
  double alpha = 1;
};

/// Draws shapes that lie on a posed thing, in its centimetres. A path is made of curves and used up by the
/// operation that paints it.
class Pen {
 public:
  using Points = std::vector<Point>;

  /// `side` -1 mirrors all points from left to right.
  Pen(cairo_t* cairo, glm::dvec2 size, const Pose& pose, double side = 1)
      : cairo_(cairo), size_(size), pose_(pose), mirror_(side, 1, 1) {}

  [[nodiscard]] Pen mirrored() const { return {cairo_, size_, pose_, -mirror_.x}; }

  /// Adds a smooth curve through the points. It meets the curve before it in a corner.
  const Pen& curve(const Points& points) const;
  const Pen& oval(Point center, double half_width, double half_height) const;

  void fill(Ink ink) const;
  /// From one ink at one point to another at another.
  void fill(Point from, Ink first, Point to, Ink second) const;
  void stroke(Ink ink, double width) const;
  /// A soft spot, which needs no path.
  void glow(Point center, double half_width, double half_height, Ink ink) const;

  /// What `draw` paints shows only inside the path.
  void inside(const auto& draw) const {
    cairo_save(cairo_);
    cairo_clip(cairo_);
    draw();
    cairo_restore(cairo_);
  }

 private:
  [[nodiscard]] glm::dvec2 at(Point point) const { return pose_.project(point * mirror_, size_); }
  /// Until cairo_restore, the unit circle is this oval.
  void enterOval(Point center, double half_width, double half_height) const;
  void setInk(Ink ink) const;
  void setFade(cairo_pattern_t* gradient, std::initializer_list<Ink> inks) const;

  cairo_t* cairo_;
  glm::dvec2 size_;
  Pose pose_;
  Point mirror_;
};

}  // namespace kelsa::sitter
