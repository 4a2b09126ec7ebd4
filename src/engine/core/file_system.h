#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace kelsa::engine {

/// The folders behind the three resource schemes.
struct Folders {
  std::filesystem::path comm;  ///< "comm:", materials, shader libraries and shared textures
  std::filesystem::path docs;  ///< "docs:", the bundle's own documents
  std::filesystem::path root;  ///< "root:", the folder shared with the host

  /// The assets in a folder that holds comm/ and docs/, as the build and the install make them.
  static Folders inAssets(const std::filesystem::path& assets, std::filesystem::path root);
  /// The assets that the build put beside the running program.
  static Folders besideProgram(std::filesystem::path root);
};

/// Reads resources by path. "comm:/x" is "comm:x"; a path without a scheme is an ordinary one.
/// It holds no changing state, so workers may share it.
class FileSystem {
 public:
  FileSystem(Log& log, Folders folders) : log_(log), folders_(std::move(folders)) {}

  /// The place on disk. A path that climbs out of its scheme's folder, or holds a NUL character, has none,
  /// and logs an error.
  /// A "comm:" file that is missing is also looked for with its folders' names in small letters.
  [[nodiscard]] std::optional<std::filesystem::path> PathAssembly(std::string_view path) const;

  /// Whether the path starts with a scheme, so that it can only name a place inside the folders above.
  [[nodiscard]] static bool isResource(std::string_view path);

  [[nodiscard]] bool isFileExist(std::string_view path) const;

  /// Changes whenever the file does; 0 for a missing file.
  [[nodiscard]] std::int64_t GetTimestamp(std::string_view path) const;

  /// The bytes of the file, or nothing when it cannot be read.
  [[nodiscard]] std::optional<std::string> ReadFile(std::string_view path) const;

  /// How many files in the folder have a name like `wildcard`, in which "?" stands for any one character.
  [[nodiscard]] int GetFileCount(std::string_view folder, std::string_view wildcard) const;

 private:
  Log& log_;
  Folders folders_;
};

}  // namespace kelsa::engine
