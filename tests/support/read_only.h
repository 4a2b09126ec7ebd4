#pragma once

#include <filesystem>

namespace kelsa::test {

/// Gives this process mounts of its own, so that nothing outside it sees what it mounts, and each mount ends
/// with the process at the latest. False where the system allows no mount.
[[nodiscard]] bool ownMounts();

/// Makes a folder read-only for this process while it lives, also for root, whom permissions do not stop: the
/// folder is mounted again, read-only, in a mount namespace of the process's own.
class ReadOnly {
 public:
  explicit ReadOnly(std::filesystem::path folder);
  ~ReadOnly();
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

  /// False where the system allows no mount.
  [[nodiscard]] bool holds() const { return holds_; }

 private:
  std::filesystem::path folder_;
  bool holds_ = false;
};

}  // namespace kelsa::test
