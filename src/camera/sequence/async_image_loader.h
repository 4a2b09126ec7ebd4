#pragma once

#include <array>

#include "camera/sequence/frame_pattern.h"
#include "camera/sequence/image_loading_service.h"
#include "engine/core/worker.h"

namespace kelsa {

/// Gives any frame of an image sequence by index, and has its worker load the frame that the last steps
/// point to as well. The worker ends with the loader.
class AsyncImageLoader {
 public:
  /// Index 0 is the file numbered `startNumber`. A bad pattern logs an error and leaves no frames.
  AsyncImageLoader(engine::Core& core, const std::string& pathFormat, int startNumber, int count, bool loop);

  /// An index outside the sequence wraps round when looping, and is clamped otherwise. Null, with an error
  /// line, for a frame that has no path or does not load.
  [[nodiscard]] engine::TexturePtr Load(double index);

 private:
  [[nodiscard]] double wrap(double index) const;
  [[nodiscard]] double intoRange(double index) const;
  void learnStep(double index);
  /// False when the frame has no path.
  bool push(double frame, std::string_view role);

  Log& log_;
  std::optional<FramePattern> pattern_;
  int start_number_;
  int count_;
  bool loop_;
  std::array<double, 4> predict_window_{1.0, 1.0, 1.0, 1.0};
  std::optional<double> last_index_;
  engine::WorkerService<ImageLoadingService> service_;
};

}  // namespace kelsa
