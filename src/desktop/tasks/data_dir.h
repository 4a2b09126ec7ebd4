#pragma once

#include <filesystem>

namespace kelsa::desktop {

/// Where the programs keep their files unless told otherwise: "kelsa" in the user's XDG data folder.
[[nodiscard]] std::filesystem::path defaultDataDir();

/// The folder behind "root:".
[[nodiscard]] inline std::filesystem::path sharedFolder(const std::filesystem::path& data_dir) {
  return data_dir / "shared";
}

}  // namespace kelsa::desktop
