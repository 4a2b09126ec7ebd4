#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace kelsa {

/// Runs a step that refuses bad input by throwing: the refusal becomes the error "<what> failed: ...", and
/// the answer false.
template <class Step>
bool runRefusing(Log& log, std::string_view what, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    log.ERROR(std::string(what) + " failed: " + error.what());
    return false;
  }
}

/// Runs a callback at a border that must survive it, logging an exception as `runRefusing` does. An exception
/// here is our fault, not the input's, so the log also counts it (`Log::caught`), which the fuzzers read.
template <class Callback>
void runGuarded(Log& log, std::string_view what, Callback&& callback) {
  if (!runRefusing(log, what, std::forward<Callback>(callback))) log.countCaught();
}

}  // namespace kelsa
