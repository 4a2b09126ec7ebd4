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
  /// Removes the drafts that a crash left.
  SaveStore(const std::filesystem::path& data_dir, Log& log);

  /// Replaces the file in one step, synced to disk, so a kill or a power cut leaves the old match or the new.
  /// A failure is logged with the system's reason, once until a write succeeds again, and play goes on.
  void write(const SavedMatch& match);

  /// Throws std::runtime_error for a file that is missing or damaged, and leaves it as it is.
  [[nodiscard]] SavedMatch read() const;

  void remove();

  /// From now on the match plays itself. It is still saved, but never replaces or removes a person's.
  void setUnattended() { unattended_ = true; }

  /// Whether the file holds anything other than an unattended match; a damaged one may be a person's.
  [[nodiscard]] bool holdsPersonsMatch() const;

  /// Whether the latest write reached the disk, and has not been removed.
  [[nodiscard]] bool holdsThisMatch() const { return state_ == State::Written; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  enum class State { Untouched, Written, Failed };

  [[nodiscard]] bool mustKeepFile() const { return unattended_ && holdsPersonsMatch(); }

  std::filesystem::path file_;
  Log& log_;
  State state_ = State::Untouched;
  bool unattended_ = false;
};

}  // namespace kelsa::ludo::play
