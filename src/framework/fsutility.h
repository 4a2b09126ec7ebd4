#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/outcome.h"

/// Helpers for plain paths. A backslash as `separator` selects the rules of Windows.
namespace kelsa::fsutility {

inline constexpr char kSeparator = std::filesystem::path::preferred_separator;

struct Attributes {
  std::filesystem::file_type mode{};
  std::filesystem::perms permissions{};
  std::uintmax_t size = 0;  ///< 0 for anything but a regular file
  std::filesystem::file_time_type modification;
};

/// On Windows, turns backslashes into slashes.
[[nodiscard]] std::string normalize(std::string_view path, char separator = kSeparator);

[[nodiscard]] std::optional<Attributes> attributes(std::string_view path, char separator = kSeparator);

[[nodiscard]] bool exists(std::string_view path, char separator = kSeparator);

/// "a/b/c" gives "a/b/" and "a/b/" gives "a/"; a single component comes back as it was given.
[[nodiscard]] std::string dirname(std::string_view path, char separator = kSeparator);

/// Creates the folder and its missing parents. The first component of a relative path must exist already.
Outcome rmkdir(std::string_view path, char separator = kSeparator);

}  // namespace kelsa::fsutility
