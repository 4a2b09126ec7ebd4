/*
 * Turns the debug switches into objects that are either there or empty, so the hooks test those
 * and not the switches. A Scope attaches the debugger and takes the time when it opens, then
 * records and detaches when it closes. PROFILER_START creates the profile that scopes write to,
 * and PROFILER_END writes it out and drops it.
 */
#include "framework/kelsadebug.h"

#include <fstream>

namespace kelsa {

DebugHooks::Scope::Scope(DebugHooks& hooks, std::string_view name) : hooks_(hooks), name_(name) {
  hooks_.COROUTINES_ON();
  if (hooks_.profiler_) start_ = Profiler::Stopwatch::now();
}

DebugHooks::Scope::~Scope() {
  // The profiler may start or end while a scope is open, so both are tested.
  // `kelsamain::Initialize` opens its scope before PROFILER_START, for example, and is therefore
  // not recorded.
  if (hooks_.profiler_ && start_) hooks_.profiler_->record(name_, *start_);
  hooks_.COROUTINES_OFF();
}

DebugHooks::DebugHooks(Log& log, Platform platform, DebugSettings settings)
    : DEBUG(settings.DEBUG),
      PROFILER(settings.PROFILER),
      log_(log),
      profiling_in_force_(platform == Platform::Windows && PROFILER && !DEBUG),
      report_file_(settings.report_folder / "profiler.txt") {
  if (platform == Platform::Windows && DEBUG) debugger_ = std::move(settings.debugger);
  if (debugger_.start) debugger_.start();
}

void DebugHooks::COROUTINES_ON() const {
  if (debugger_.attach) debugger_.attach();
}

void DebugHooks::COROUTINES_OFF() const {
  if (debugger_.detach) debugger_.detach();
}

void DebugHooks::PROFILER_START() {
  if (profiling_in_force_) profiler_.emplace();
}

void DebugHooks::PROFILER_END() {
  if (!profiler_) return;
  std::ofstream file(report_file_);
  // Without the flush, a write that fails late would show only when the file closes, after this
  // test.
  if (!(file << profiler_->report() << std::flush)) log_.ERROR("cannot write " + report_file_.string());
  profiler_.reset();
}

void DebugHooks::PROFILER_UPDATE() {
  if (profiler_) profiler_->endFrame();
  // The count runs on without a profiler and matches once, so a profile started after that frame
  // lasts until PROFILER_END is called directly.
  if (++frames_ == kProfiledFrames) PROFILER_END();
}

}  // namespace kelsa
