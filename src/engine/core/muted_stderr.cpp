/*
 * Points standard error at /dev/null and later back at a saved duplicate; without that duplicate,
 * neither end touches it.
 */
#include "engine/core/muted_stderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace kelsa::engine {

MutedStderr::MutedStderr() : saved_(dup(STDERR_FILENO)) {
  const int nowhere = saved_ < 0 ? -1 : open("/dev/null", O_WRONLY);
  if (nowhere < 0) return;
  dup2(nowhere, STDERR_FILENO);
  close(nowhere);
}

MutedStderr::~MutedStderr() {
  if (saved_ < 0) return;
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace kelsa::engine
