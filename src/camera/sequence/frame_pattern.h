#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/file_system.h"

namespace kelsa {

/// The file names of a numbered image sequence, such as "output%04d.png".
struct FramePattern {
  /// `name` needs one number field, "%d" or "%0" with a width and "d"; "%%" is a percent sign. The folder,
  /// with its last slash, is taken as it stands. Any other name logs an error and gives nothing.
  [[nodiscard]] static std::optional<FramePattern> parse(Log& log, std::string_view folder,
                                                         std::string_view name);

  /// Splits the path at its last slash.
  [[nodiscard]] static std::optional<FramePattern> parsePath(Log& log, std::string_view path);

  [[nodiscard]] std::string path(std::int64_t number) const;

  /// The name with a "?" for each digit.
  [[nodiscard]] std::string wildcard() const { return before + std::string(width, '?') + after; }

  /// The files that match the wildcard. Numbers without padding have no wildcard that fits them all, so
  /// those are counted from `first` up to the first gap.
  [[nodiscard]] int countFrames(const engine::FileSystem& files, int first) const;

  std::string folder;
  std::string before;
  int width = 1;
  std::string after;
};

/// How many whole frames fit into a time, forgiving the rounding in a sum of frame periods.
[[nodiscard]] double wholeFrames(double seconds, double fps);

}  // namespace kelsa
