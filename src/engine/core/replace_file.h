#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace kelsa::engine {

/// Replaces a file in one step, through a draft beside it that reaches the disk before it takes the file's
/// place, so that a crash or a power cut leaves the old file or the new one. Two programs may write one file
/// at once: each has a draft of its own, "<file>.<process id>.tmp". Whatever stood at the draft's name is
/// removed first, never written through.
///
/// Returns the error of the step that failed, in the system's words; the old file is then as it was, and no
/// draft is left.
[[nodiscard]] std::error_code replaceFile(const std::filesystem::path& file, std::string_view bytes);

/// Removes the drafts of `file` that a program left behind when it died. It reads the whole folder.
void removeLeftDrafts(const std::filesystem::path& file);

}  // namespace kelsa::engine
