#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "apps/ludo/play/table.h"
#include "engine/core/log.h"
#include "ludo/protocol/snapshot.h"

namespace kelsa::ludo::play {

/// The game's own save, and what only the host knows: the game type, the colour, the names and the held
/// props.
struct SavedMatch {
  Table table;
  LocalSnapshot board;
};

/// The snapshot in the game's answer to a save request; nothing for any other text.
[[nodiscard]] std::optional<LocalSnapshot> readSavedGame(std::string_view text, Log& log);

/// The one unfinished match in a data folder. The log outlives it.
class SaveStore {
 public:
  SaveStore(const std::filesystem::path& data_dir, Log& log)
      : file_(data_dir / "ludo_match.json"), log_(log) {}

  /// Replaces the file in one step, so a kill leaves the old match or the new. A failure is logged, once
  /// until a write succeeds again, and play goes on.
  void write(const SavedMatch& match);

  /// Throws std::runtime_error for a file that is missing or damaged, and leaves it as it is.
  [[nodiscard]] SavedMatch read() const;

  void remove();

  /// Whether the latest write reached the disk, and has not been removed.
  [[nodiscard]] bool holdsMatch() const { return state_ == State::Written; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  enum class State { Untouched, Written, Failed };

  std::filesystem::path file_;
  Log& log_;
  State state_ = State::Untouched;
};

}  // namespace kelsa::ludo::play
