#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "framework/profiler.h"

namespace kelsa {

/// For a developer to fill with the debugger of their choice; any of the three may stay empty.
struct RemoteDebugger {
  std::function<void()> start;
  std::function<void()> attach;
  std::function<void()> detach;
};

/// The switches take effect on the Windows desktop only, where the debugger wins over the profiler.
struct DebugSettings {
  bool DEBUG = false;
  bool PROFILER = false;
  RemoteDebugger debugger;
  std::filesystem::path report_folder;  ///< For "profiler.txt"; the working folder when empty.
};

/// The hooks that entry objects call. Each does nothing unless its switch is in force.
class DebugHooks {
 public:
  static constexpr int kProfiledFrames = 6000;

  /// Brackets one engine or host callback with COROUTINES_ON and COROUTINES_OFF, and shows its time in the
  /// profile under `name`, which must outlive it.
  class Scope {
   public:
    Scope(DebugHooks& hooks, std::string_view name);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    DebugHooks& hooks_;
    std::string_view name_;
    std::optional<Profiler::Stopwatch::time_point> start_;
  };

  DebugHooks(Log& log, Platform platform, DebugSettings settings);

  void COROUTINES_ON() const;
  void COROUTINES_OFF() const;

  void PROFILER_START();
  /// Stops the profiler and writes its report.
  void PROFILER_END();
  /// Counts a frame, and ends the profile at frame kProfiledFrames.
  void PROFILER_UPDATE();

  /// The switches as given, in force or not.
  const bool DEBUG;
  const bool PROFILER;

 private:
  Log& log_;
  RemoteDebugger debugger_;  ///< Empty unless the debug switch is in force.
  bool profiling_in_force_;
  std::filesystem::path report_file_;
  std::optional<Profiler> profiler_;
  std::int64_t frames_ = 0;
};

}  // namespace kelsa
