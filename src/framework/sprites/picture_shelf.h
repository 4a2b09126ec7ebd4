#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kelsa {

namespace engine {
class FileSystem;
}

/// The host's pictures in the shared folder ("text/", "avatar/"), which outlive the run. Each folder keeps at
/// most `kMostPictures`: whenever the host has drawn one, the pictures written longest ago leave first, but
/// never one that a node shows or waits for. A picture that left is asked of the host again when it is
/// wanted.
class PictureShelf {
 public:
  static constexpr std::size_t kMostPictures = 256;

  /// A node shows the picture at `dest`, or waits for it; `release` ends that.
  void hold(const std::string& dest);
  void release(const std::string& dest);

  /// Makes the folder of `dest`, which the host has just written, keep no more than `kMostPictures`.
  void trim(const engine::FileSystem& files, std::string_view dest) const;

 private:
  std::map<std::string, int, std::less<>> held_;  ///< By "folder/file", how many nodes hold it.
};

}  // namespace kelsa
