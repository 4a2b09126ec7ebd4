/*
 * Load queues the wanted frame and a predicted one with the worker, then waits for the wanted one.
 * The prediction adds the mean of the last four steps, which start out as 1.
 */
#include "camera/sequence/async_image_loader.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/core.h>

namespace kelsa {

AsyncImageLoader::AsyncImageLoader(engine::Core& core, const std::string& pathFormat, int startNumber,
                                   int count, bool loop)
    : log_(core.log),
      pattern_(FramePattern::parse(core.log, "", pathFormat)),
      start_number_(startNumber),
      count_(pattern_ ? count : 0),
      loop_(loop),
      service_(core, core) {}

engine::TexturePtr AsyncImageLoader::Load(double index) {
  index = intoRange(index);
  // A NaN would otherwise stay in the window and spoil the following predictions.
  if (std::isfinite(index)) learnStep(index);
  const double interval =
      std::accumulate(predict_window_.begin(), predict_window_.end(), 0.0) / predict_window_.size();

  const bool pushed = push(std::floor(index), "path1");
  push(intoRange(std::floor(index + interval)), "path2");
  return pushed ? service_.call(&ImageLoadingService::Pop, static_cast<int>(index)).get() : nullptr;
}

double AsyncImageLoader::wrap(double index) const {
  // The inner fmod keeps the sign, hence the added count: with 10 frames, -1 becomes 9 and 23
  // becomes 3.
  return std::fmod(std::fmod(index, count_) + count_, count_);
}

double AsyncImageLoader::intoRange(double index) const {
  if (count_ <= 0) return index;
  return loop_ ? wrap(index) : std::clamp(index, 0.0, count_ - 1.0);
}

void AsyncImageLoader::learnStep(double index) {
  if (last_index_ && count_ > 0) {
    std::shift_left(predict_window_.begin(), predict_window_.end(), 1);
    // With 10 frames, going from 9 to 0 is -9 and wraps to a step of 1.
    predict_window_.back() = wrap(index - *last_index_);
  }
  last_index_ = index;
}

bool AsyncImageLoader::push(double frame, std::string_view role) {
  // Written as a negation so that NaN, which fails both comparisons, is rejected too.
  if (!(frame >= 0 && frame < count_)) {
    log_.ERROR(fmt::format("{} is nil: index = {}", role, frame));
    return false;
  }
  const int number = static_cast<int>(frame);
  // Adding in 64 bits keeps a large start number from overflowing.
  service_.send(&ImageLoadingService::Push, pattern_->path(std::int64_t{start_number_} + number), number);
  return true;
}

}  // namespace kelsa
