#pragma once

#include <string>

namespace kelsa::desktop {

/// A resource path up to its last "/", or else its scheme; empty for a bare name.
[[nodiscard]] inline std::string folderOf(const std::string& path) {
  return path.substr(0, path.find_last_of("/:") + 1);
}

/// A name with a scheme or a leading "/" stands as it is. Any other starts from `folder`.
[[nodiscard]] inline std::string resolvePath(const std::string& folder, const std::string& name) {
  return name.starts_with('/') || name.find(':') != name.npos ? name : folder + name;
}

}  // namespace kelsa::desktop
