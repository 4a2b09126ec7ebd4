/*
 * Converts pushed pixel coordinates to relative ones by the video size, and answers a lookup whose
 * id has no entry with an empty optional.
 */
#include "camera/detect/faceinfo.h"

#include <algorithm>

namespace kelsa {
namespace {

template <class T>
std::optional<T> entryOf(const std::vector<T>& list, int id) {
  // A list of 3 answers ids 0 to 2. std::ssize is signed, so the comparison with an int id holds
  // no surprise.
  if (id < 0 || id >= std::ssize(list)) return std::nullopt;
  return list[id];
}

}  // namespace

void faceinfo::PushKeypoint(double px, double py) {
  // Both lists grow together, so an id names the same point in each until one of them is changed
  // on its own.
  pixel_keypoint_.emplace_back(px, py);
  keypoint_.push_back(toRelative(pixel_keypoint_.back(), size_));
}

void faceinfo::PushRect(double left, double top, double right, double bottom) {
  rect_ = toRelative(PixelRect{left, top, right, bottom}, size_);
}

std::optional<RelativePoint> faceinfo::GetKeypoint(int id) const {
  return entryOf(keypoint_, id);
}

std::optional<RelativePoint> faceinfo::GetExtended(int id) const {
  return entryOf(extended_, id);
}

std::optional<double> faceinfo::GetBlocking(int id) const {
  return entryOf(blocking_, id);
}

void faceinfo::UpdateKeypoints(std::span<const RelativePoint> list) {
  // Grows but never shrinks: 3 points over 5 stored ones leave the last two as they were, while 7
  // make the list 7 long.
  keypoint_.resize(std::max(keypoint_.size(), list.size()));
  std::ranges::copy(list, keypoint_.begin());
}

}  // namespace kelsa
