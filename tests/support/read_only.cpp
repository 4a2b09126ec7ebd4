/*
 * Binds a folder onto itself and remounts that bind read-only until destruction.
 */
#include "tests/support/read_only.h"

#include <sched.h>
#include <sys/mount.h>

namespace kelsa::test {

bool ownMounts() {
  // Without MS_PRIVATE, mounts could still propagate out of the new namespace.
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

ReadOnly::ReadOnly(std::filesystem::path folder) : folder_(std::move(folder)) {
  const char* path = folder_.c_str();
  holds_ = ownMounts() && mount(path, path, nullptr, MS_BIND, nullptr) == 0;
  // A bind takes MS_RDONLY just on a remount; if that is refused, the writable bind goes again.
  if (holds_ && mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    umount2(path, MNT_DETACH);
    holds_ = false;
  }
}

ReadOnly::~ReadOnly() {
  if (holds_) umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace kelsa::test
