#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelsa {

namespace engine {
class FileSystem;
}

/// The host's pictures in the shared folder ("text/", "avatar/"), which outlive the run. Each folder keeps at
/// most `kMostPictures`: whenever the host has drawn one, the pictures written longest ago leave first, but
/// never one that a node shows or waits for. A picture that left is asked of the host again when it is
/// wanted. The host is asked for a picture once at a time, however many nodes wait for it.
class PictureShelf {
 public:
  static constexpr std::size_t kMostPictures = 256;
  /// Runs when the host has drawn the picture; held weakly, so that a node that is gone is not called.
  using Ready = std::weak_ptr<std::function<void()>>;

  /// Adds `ready` to those waiting for `dest`. True when no task for it is on its way, so that the caller
  /// must send one.
  [[nodiscard]] bool await(const std::string& dest, Ready ready);
  /// Ends the wait for `dest`, whose task the host has answered, and returns those who waited, first first.
  [[nodiscard]] std::vector<Ready> answered(const std::string& dest);

  /// A node shows the picture at `dest`, or waits for it; `release` ends that.
  void hold(const std::string& dest);
  void release(const std::string& dest);

  /// Makes the folder of `dest`, which the host has just written, keep no more than `kMostPictures`.
  void trim(const engine::FileSystem& files, std::string_view dest) const;

 private:
  std::map<std::string, int, std::less<>> held_;  ///< By "folder/file", how many nodes hold it.
  /// By "folder/file", those who wait for its task.
  std::map<std::string, std::vector<Ready>, std::less<>> waiting_;
};

}  // namespace kelsa
