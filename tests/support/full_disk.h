#pragma once

#include <filesystem>

namespace kelsa::test {

/// Lays a small file system over a folder for this process while it lives, with the files that the folder
/// held, and fills it: a write there then fails with "No space left on device", also for root.
class FullDisk {
 public:
  explicit FullDisk(std::filesystem::path folder);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  /// False where the system allows no mount.
  [[nodiscard]] bool holds() const { return holds_; }

 private:
  std::filesystem::path folder_;
  bool holds_ = false;
};

}  // namespace kelsa::test
