#pragma once

#include <memory>

#include "framework/entry.h"

namespace kelsa::ludo {

class LogicController;
class LudoGame;

/// The width that the game's layouts are written for.
inline constexpr int kDesignWidth = 750;

/// The game's entry object, and a look at what it owns for those who tap without eyes: tests and autoplay.
struct LoadedGame {
  std::unique_ptr<Entry> entry;
  const LudoGame& ludogame;
  const LogicController& logic;
};

/// Sets the game's base constants and makes its entry object, not yet initialised.
[[nodiscard]] LoadedGame loadGame(Context& context);

/// The same for a host that needs only the entry object.
[[nodiscard]] std::unique_ptr<Entry> loadEntryModule(Context& context);

}  // namespace kelsa::ludo
