/*
 * Decodes frames into a short queue and hands them out as futures, so a frame can be asked for
 * before it is loaded. Push fulfils the promises that Pop left waiting.
 */
#include "camera/sequence/image_loading_service.h"

#include <algorithm>

#include "camera/sequence/texture_loader.h"

namespace kelsa {

void ImageLoadingService::Push(const std::string& path, int number) {
  constexpr std::size_t kCapacity = 4;
  if (const auto found = std::ranges::find(cache_, number, &Cached::number); found != cache_.end()) {
    // Pushing a cached frame again makes it the newest without decoding: 1 2 3 4 becomes 1 3 4 2
    // for frame 2.
    std::rotate(found, found + 1, cache_.end());
    return;
  }
  if (cache_.size() == kCapacity) cache_.pop_front();
  cache_.push_back({number, loadFrame(core_, {path, {engine::TextureWrap::TW_CLAMP_TO_BORDER}})});
  while (auto pop = waiting_.extract(number)) pop.mapped().set_value(cache_.back().texture);
}

std::future<engine::TexturePtr> ImageLoadingService::Pop(int number) {
  std::promise<engine::TexturePtr> promise;
  auto texture = promise.get_future();
  if (const auto found = std::ranges::find(cache_, number, &Cached::number); found != cache_.end()) {
    promise.set_value(found->texture);
  } else {
    core_.log.LOG("ImageLoadingService:Pop cache missed: " + std::to_string(number));
    waiting_.emplace(number, std::move(promise));
  }
  return texture;
}

bool ImageLoadingService::Clear() {
  cache_.clear();
  // A promise destroyed without a value would make its future throw; null ends the wait normally.
  for (auto& [number, promise] : waiting_) promise.set_value(nullptr);
  waiting_.clear();
  return true;
}

}  // namespace kelsa
