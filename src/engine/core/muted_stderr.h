#pragma once

namespace kelsa::engine {

/// Discards standard error for as long as it lives. The system's sound and display libraries complain there
/// at length while SDL tries them one after another; the reason that counts comes back from SDL itself.
class MutedStderr {
 public:
  MutedStderr();
  ~MutedStderr();
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;

 private:
  int saved_;
};

}  // namespace kelsa::engine
