#pragma once

#include <optional>
#include <vector>

#include "camera/coordinates.h"
#include "camera/defined.h"

namespace kelsa {

/// One face action or hand gesture. What is pushed is in pixels, what comes back is relative.
class actioninfo {
 public:
  explicit actioninfo(IVec2 videosize) : size_(videosize) {}

  /// A complete record, from the pixel centre and edges.
  actioninfo(IVec2 videosize, defined::triggerType code, PixelPoint center, const PixelRect& rect)
      : size_(videosize),
        actionid_(code),
        center_(toRelative(center, size_)),
        rect_(toRelative(rect, size_)) {}

  void PushActionID(defined::triggerType code) { actionid_ = code; }
  void PushCenter(double px, double py) { center_ = toRelative(PixelPoint(px, py), size_); }
  /// Pixel edges, kept in this order made relative, so that the top is the larger height.
  void PushRect(double left, double top, double right, double bottom) {
    rect_ = toRelative(PixelRect{left, top, right, bottom}, size_);
  }

  [[nodiscard]] defined::triggerType GetActionID() const { return actionid_; }
  [[nodiscard]] const std::optional<RelativePoint>& GetCenter() const { return center_; }
  /// Relative (left, top, right, bottom).
  [[nodiscard]] const std::optional<RelativeRect>& GetRect() const { return rect_; }

 private:
  IVec2 size_;
  defined::triggerType actionid_ = defined::triggerType::Null;
  std::optional<RelativePoint> center_;
  std::optional<RelativeRect> rect_;
};

using Actions = std::vector<actioninfo>;

/// The actions of one frame, a list for each person. The n-th hand counts as the n-th person's.
using PersonActions = std::vector<Actions>;

}  // namespace kelsa
