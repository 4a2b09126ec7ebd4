/*
 * Reads a folder's regular files into memory, mounts a 256 KiB tmpfs over the folder, writes the
 * files back and uses up the remaining room; the destructor detaches the mount, which uncovers the
 * original folder.
 */
#include "tests/support/full_disk.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/mount.h>

#include "tests/support/read_only.h"

namespace kelsa::test {
namespace {

namespace fs = std::filesystem;

std::map<fs::path, std::string> filesIn(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    files.emplace(entry.path().lexically_relative(folder), std::move(bytes).str());
  }
  return files;
}

/// Writes until the file system has no room left.
void fill(const fs::path& file) {
  std::ofstream filler(file, std::ios::binary);
  const std::string block(4096, 'x');
  // Without the flush, a block could sit in the stream's buffer and the lack of room show later.
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

}  // namespace

FullDisk::FullDisk(fs::path folder) : folder_(std::move(folder)) {
  // Must come before the mount, which hides these files.
  const auto files = filesIn(folder_);
  holds_ = ownMounts() && mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k") == 0;
  if (!holds_) return;
  for (const auto& [name, bytes] : files) {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // Last, since the copies need their room first.
  fill(folder_ / ".filler");
}

FullDisk::~FullDisk() {
  if (holds_) umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace kelsa::test
