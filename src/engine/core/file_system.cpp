/*
 * Turns resource paths into places on disk and answers questions about the files there. The
 * functions that touch a file or folder first go through PathAssembly, which picks the folder by
 * scheme and refuses paths that leave it. A refused path then looks like a missing file to
 * callers: false, 0 or nothing. Disk errors are taken as error codes, not exceptions, in these
 * queries.
 */
#include "engine/core/file_system.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/core.h>

namespace kelsa::engine {

namespace fs = std::filesystem;

namespace {

// PathAssembly pairs these with the folders by index, so the order matters.
constexpr std::array<std::string_view, 3> kSchemes{"comm:", "docs:", "root:"};

// Paths of the shared documents spell some folders with capitals; on disk all of them are in small letters.
fs::path withSmallFolderNames(const fs::path& inside) {
  std::string folders = inside.parent_path().string();
  for (char& letter : folders) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return folders / inside.filename();
}

}  // namespace

Folders Folders::inAssets(const fs::path& assets, fs::path root) {
  return {assets / "comm", assets / "docs", std::move(root)};
}

Folders Folders::besideProgram(fs::path root) {
  // The link leads to the running program: /app/bin/run gives /app/assets. A link that cannot be
  // read throws.
  return inAssets(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets", std::move(root));
}

std::optional<fs::path> FileSystem::PathAssembly(std::string_view path) const {
  // The system ends a path there, so "root:a/../..\0/b" would open the folder above.
  if (const std::size_t nul = path.find('\0'); nul != path.npos) {
    log_.ERROR(fmt::format("path {}\\0... holds a NUL character", path.substr(0, nul)));
    return std::nullopt;
  }
  const std::pair<std::string_view, const fs::path&> schemes[] = {
      {kSchemes[0], folders_.comm}, {kSchemes[1], folders_.docs}, {kSchemes[2], folders_.root}};
  for (const auto& [scheme, folder] : schemes) {
    if (!path.starts_with(scheme)) continue;
    // Without relative_path a leading slash would make the path absolute, and joining it would
    // discard the folder. After normalising, a ".." that climbs out can only stand at the front:
    // "a/../b" becomes "b", but "a/../../b" becomes "../b" and is refused below.
    const fs::path inside = fs::path(path.substr(scheme.size())).relative_path().lexically_normal();
    if (!inside.empty() && *inside.begin() == "..") {
      log_.ERROR(fmt::format("path {} leaves the folder of \"{}\"", path, scheme));
      return std::nullopt;
    }
    std::error_code error;
    const fs::path small = scheme == "comm:" ? withSmallFolderNames(inside) : inside;
    // The spelling as given wins when it exists, and also when neither does. The file name keeps
    // its capitals: "Material/A.png" is tried as "material/A.png".
    const bool respelled =
        small != inside && !fs::exists(folder / inside, error) && fs::exists(folder / small, error);
    return folder / (respelled ? small : inside);
  }
  return fs::path(path);
}

bool FileSystem::isResource(std::string_view path) {
  return std::ranges::any_of(kSchemes, [&](std::string_view scheme) { return path.starts_with(scheme); });
}

bool FileSystem::isFileExist(std::string_view path) const {
  const auto file = PathAssembly(path);
  std::error_code error;
  return file && fs::is_regular_file(*file, error);
}

std::int64_t FileSystem::GetTimestamp(std::string_view path) const {
  const auto file = PathAssembly(path);
  if (!file) return 0;
  std::error_code error;
  const auto time = fs::last_write_time(*file, error);
  return error ? 0 : time.time_since_epoch().count();
}

std::optional<std::string> FileSystem::ReadFile(std::string_view path) const {
  const auto file = PathAssembly(path);
  std::error_code error;
  // A folder can sometimes be opened as a stream, so it is ruled out first. An empty file gives an
  // empty string, not nothing.
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  const std::ifstream stream(*file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

int FileSystem::GetFileCount(std::string_view folder, std::string_view wildcard) const {
  const auto place = PathAssembly(folder);
  if (!place) return 0;
  const auto fits = [](char wanted, char found) { return wanted == '?' || wanted == found; };
  int count = 0;
  std::error_code error;
  // A folder that cannot be opened yields the end iterator at once, so the count is 0.
  for (fs::directory_iterator file(*place, error), end; file != end; file.increment(error)) {
    // The lengths must agree too: "a?.png" fits "a1.png" but not "a10.png".
    if (std::ranges::equal(wildcard, file->path().filename().string(), fits) &&
        file->is_regular_file(error)) {
      ++count;
    }
  }
  return count;
}

}  // namespace kelsa::engine
