#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace kelsa {

/// Runs a callback at a border that must survive it: an exception becomes the error "<what> failed: ...".
template <class Callback>
void runGuarded(Log& log, std::string_view what, Callback&& callback) {
  try {
    callback();
  } catch (const std::exception& error) {
    log.ERROR(std::string(what) + " failed: " + error.what());
  }
}

}  // namespace kelsa
