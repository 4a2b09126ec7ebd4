/*
 * Works on paths as text with forward slashes, and asks the file system only where it must.
 * `normalize` comes first in the other helpers, directly or through `attributes`, so the slash
 * searches need to know one separator only. `rmkdir` climbs with `dirname` until it meets a folder
 * that exists, then creates the missing ones on the way back.
 */
#include "framework/fsutility.h"

#include <algorithm>

namespace kelsa::fsutility {

namespace fs = std::filesystem;

std::string normalize(std::string_view path, char separator) {
  std::string normal(path);
  std::ranges::replace(normal, separator, '/');
  return normal;
}

std::optional<Attributes> attributes(std::string_view path, char separator) {
  std::string normal = normalize(path, separator);
  // Windows does not find a folder whose name ends in a slash.
  if (separator == '\\' && normal.ends_with('/')) normal += '.';
  std::error_code error;
  const fs::file_status status = fs::status(normal, error);
  if (error) return std::nullopt;
  return Attributes{.mode = status.type(),
                    .permissions = status.permissions(),
                    .size = fs::is_regular_file(status) ? fs::file_size(normal, error) : 0,
                    .modification = fs::last_write_time(normal, error)};
}

bool exists(std::string_view path, char separator) {
  return attributes(path, separator).has_value();
}

std::string dirname(std::string_view path, char separator) {
  const std::string normal = normalize(path, separator);
  // Starting at the last character that is not a slash skips trailing ones: in "a/b/" the search
  // starts at index 2 and finds the slash at 1, which gives "a/".
  const std::size_t slash = normal.rfind('/', normal.find_last_not_of('/'));
  return slash == normal.npos ? std::string(path) : normal.substr(0, slash + 1);
}

Outcome rmkdir(std::string_view path, char separator) {
  const std::string folder = normalize(path, separator);
  if (exists(folder, separator)) return {};
  const std::string parent = dirname(folder, separator);
  // A root or a single component is its own parent, which ends the recursion. For "a/b" without
  // "a", the parent "a/" comes back from `dirname` unchanged, and the call fails here.
  if (parent == folder) return {"mkdir: unable to create root directory"};
  if (const Outcome made = rmkdir(parent, separator); !made) {
    // Each level adds its own folder, so the message reads from the innermost failure outwards.
    return {*made.error + " (creating " + folder + ")"};
  }
  std::error_code error;
  fs::create_directory(folder, error);
  return error ? Outcome{error.message()} : Outcome{};
}

}  // namespace kelsa::fsutility
