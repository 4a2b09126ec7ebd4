#pragma once

#include <span>

#include "camera/detect/faceinfo.h"

namespace kelsa {

/// Takes the fields of a host array or an annotation line from the front. Ask `has` before taking a group.
class NumberReader {
 public:
  explicit NumberReader(std::span<const double> numbers) : rest_(numbers) {}

  [[nodiscard]] std::size_t remaining() const { return rest_.size(); }
  [[nodiscard]] bool has(std::size_t count) const { return remaining() >= count; }

  void skip(std::size_t count) { rest_ = rest_.subspan(count); }

  double number() {
    const double value = rest_.front();
    skip(1);
    return value;
  }

  // Braces evaluate from left to right. Host arrays and annotation files give pixels, and a rectangle as its
  // edges left, top, right, bottom.
  PixelPoint point() { return {number(), number()}; }
  PixelRect rect() { return {number(), number(), number(), number()}; }
  HeadAngles angles() { return {number(), number(), number()}; }

 private:
  std::span<const double> rest_;
};

}  // namespace kelsa
