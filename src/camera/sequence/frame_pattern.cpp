/*
 * Splits a file name such as "frame%04d.png" into the text before its number, the width of the
 * number and the text after it, then builds and counts file names from these parts. parsePath cuts
 * off the folder and leaves the rest to parse, which reads the name from left to right.
 */
#include "camera/sequence/frame_pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

namespace kelsa {
namespace {

constexpr int kMaxWidth = 255;  // No file name is longer.

// Takes a number field off the front of the text and returns its width.
std::optional<int> takeField(std::string_view& text) {
  // The text must not be empty. The search starts behind the '%', so "%04d.png" gives 3, the place
  // of the 'd'.
  const std::size_t end = text.find_first_not_of("0123456789", 1);
  if (text[0] != '%' || end == text.npos || text[end] != 'd') return std::nullopt;
  int width = 1;
  if (end > 1) {
    const auto read = std::from_chars(&text[1], &text[end], width);
    // A width needs its leading zero: "%4d" is no field, and parse then takes its '%' as plain
    // text.
    if (text[1] != '0' || read.ec != std::errc() || width > kMaxWidth) return std::nullopt;
  }
  text.remove_prefix(end + 1);
  return std::max(width, 1);
}

}  // namespace

std::optional<FramePattern> FramePattern::parse(Log& log, std::string_view folder, std::string_view name) {
  FramePattern pattern{.folder = std::string(folder)};
  int fields = 0;
  for (std::string_view rest = name; !rest.empty();) {
    if (const auto width = takeField(rest)) {
      pattern.width = *width;
      ++fields;
    } else {
      (fields == 0 ? pattern.before : pattern.after) += rest[0];
      // Of "%%" one sign was added above and both are taken off.
      rest.remove_prefix(rest.starts_with("%%") ? 2 : 1);
    }
  }
  if (fields == 1) return pattern;
  log.ERROR(fmt::format("{}{}: a frame pattern needs exactly one number field, such as %04d", folder, name));
  return std::nullopt;
}

std::optional<FramePattern> FramePattern::parsePath(Log& log, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // A name straight after its scheme, as in "docs:frame%02d.png", has the scheme for its folder.
  const std::size_t name = (slash != path.npos ? slash : path.find(':')) + 1;
  return parse(log, path.substr(0, name), path.substr(name));
}

std::string FramePattern::path(std::int64_t number) const {
  return fmt::format("{}{}{:0{}}{}", folder, before, number, width, after);
}

int FramePattern::countFrames(const engine::FileSystem& files, int first) const {
  if (width > 1) return files.GetFileCount(folder.empty() ? "." : folder, wildcard());
  int count = 0;
  while (files.isFileExist(path(std::int64_t{first} + count))) ++count;
  return count;
}

double wholeFrames(double seconds, double fps) {
  // Ten steps of 0.1 add up to just under 1, which at 10 fps would floor to 9 without the margin.
  return std::floor(seconds * fps + 1e-9);
}

}  // namespace kelsa
