#pragma once

#include <map>

#include "camera/sequence/frame_pattern.h"
#include "engine/core/core.h"
#include "engine/gfx/parameters.h"

namespace kelsa {

/// Plays any number of image sequences without a worker. Each has its own time; a frame, once loaded, stays.
class TextureReader {
 public:
  struct Frame {
    engine::TexturePtr texture;  ///< Null when the file did not load.
    int number = 0;
  };

  explicit TextureReader(const engine::Core& core) : core_(core) {}

  /// Moves the sequence on by one frame at most, and loads one file at most. The first frame's file decides
  /// how many leading zeros the numbers have. Nothing at the end of a sequence without a loop, and, with an
  /// error line, for a bad pattern or rate.
  std::optional<Frame> GetTexture(const std::string& rootPath, const std::string& pathFormat, double deltaT,
                                  double fps, bool isLoop, int beginid = 0);

  /// Of all sequences together.
  [[nodiscard]] int GetLoopCount() const { return cur_loop_count_; }
  void ResetLoopCount() { cur_loop_count_ = 0; }
  /// Starts every sequence again.
  void ReStart();

  /// The reader's own time, which no sequence follows.
  void SetAccTime(double time) { acc_time_ = time; }
  [[nodiscard]] bool IsNewStart() const { return acc_time_ == 0; }
  /// The reader as a whole has no length.
  [[nodiscard]] std::optional<double> GetTotalTime() const { return std::nullopt; }

 private:
  struct Sequence {
    int count = 0;
    double time = 0;
    std::map<int, engine::TexturePtr> textures;
  };

  [[nodiscard]] int widthInUse(FramePattern pattern, int beginid) const;
  /// False at the end.
  bool advance(Sequence& sequence, double deltaT, double fps);

  const engine::Core& core_;
  std::map<std::string, Sequence> sequences_;
  int cur_loop_count_ = 0;
  double acc_time_ = 0;
};

}  // namespace kelsa
