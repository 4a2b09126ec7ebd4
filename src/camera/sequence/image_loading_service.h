#pragma once

#include <deque>
#include <future>
#include <map>
#include <string>

#include "engine/core/core.h"
#include "engine/gfx/parameters.h"

namespace kelsa {

/// A worker's cache of four frames. The one pushed longest ago makes room.
class ImageLoadingService {
 public:
  explicit ImageLoadingService(const engine::Core& core) : core_(core) {}
  ~ImageLoadingService() { Clear(); }

  /// A file that does not load is cached as null, so that nobody waits for it.
  void Push(const std::string& path, int number);

  /// Ready at once for a cached frame; else when the frame is pushed, or with null at Clear.
  [[nodiscard]] std::future<engine::TexturePtr> Pop(int number);

  bool Clear();

 private:
  struct Cached {
    int number;
    engine::TexturePtr texture;
  };

  const engine::Core& core_;
  std::deque<Cached> cache_;
  std::multimap<int, std::promise<engine::TexturePtr>> waiting_;
};

}  // namespace kelsa
