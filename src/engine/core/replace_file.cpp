#include "engine/core/replace_file.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <string>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

namespace kelsa::engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDraftEnd = ".tmp";

fs::path draftOf(const fs::path& file, pid_t pid) {
  return fmt::format("{}.{}{}", file.string(), pid, kDraftEnd);
}

/// The program that wrote the draft, when `name` is one of `file_name`'s drafts.
std::optional<pid_t> writerOf(std::string_view name, std::string_view file_name) {
  const std::size_t shortest = file_name.size() + 1 + kDraftEnd.size();
  if (name.size() <= shortest || !name.starts_with(file_name) || !name.ends_with(kDraftEnd))
    return std::nullopt;
  name.remove_prefix(file_name.size());
  name.remove_suffix(kDraftEnd.size());
  if (name[0] != '.') return std::nullopt;
  pid_t pid = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + 1, end, pid);
  return error == std::errc() && stop == end && pid > 0 ? std::optional(pid) : std::nullopt;
}

/// This program writes its own draft over, and another one may be writing while it runs.
bool mayBeWriting(pid_t pid) {
  return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM;
}

std::error_code lastError() {
  return {errno, std::generic_category()};
}

std::error_code writeAndSync(const fs::path& draft, std::string_view bytes) {
  // The draft is made afresh, so that nothing planted at its name, a link or another name of a file
  // elsewhere, is written through.
  if (unlink(draft.c_str()) != 0 && errno != ENOENT) return lastError();
  const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return lastError();
  std::error_code error;
  for (std::string_view left = bytes; !left.empty() && !error;) {
    const ssize_t written = write(fd, left.data(), left.size());
    if (written < 0 && errno != EINTR) error = lastError();
    if (written > 0) left.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!error && fsync(fd) != 0) error = lastError();
  if (close(fd) != 0 && !error) error = lastError();
  return error;
}

}  // namespace

std::error_code replaceFile(const fs::path& file, std::string_view bytes) {
  const fs::path draft = draftOf(file, getpid());
  std::error_code error = writeAndSync(draft, bytes);
  if (!error) fs::rename(draft, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(draft, ignored);
  }
  return error;
}

void removeLeftDrafts(const fs::path& file) {
  const std::string file_name = file.filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(fs::absolute(file, error).parent_path(), error), end;
       !error && entry != end; entry.increment(error)) {
    const auto pid = writerOf(entry->path().filename().native(), file_name);
    std::error_code ignored;
    if (pid && !mayBeWriting(*pid)) fs::remove(entry->path(), ignored);
  }
}

}  // namespace kelsa::engine
