#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/pos.h"

namespace kelsa::ludo::play {

/// What the game's messages mean to a host.
namespace event {

struct ToRoll {
  int seat;
};
struct Captured {
  int victim;
};
struct PropPicked {
  int seat;
  proptype type;
  ScreenPos at;
};
struct FenceCellPicked {};
struct FenceBuilt {};
struct GameOver {};
struct Saved {
  std::string text;
};
struct PlaySound {
  std::string id;
  int loop;  ///< As the game counts: 0 once, -1 until stopped.
};
struct StopSound {
  std::string id;
};

}  // namespace event

using GameEvent =
    std::variant<event::ToRoll, event::Captured, event::PropPicked, event::FenceCellPicked, event::FenceBuilt,
                 event::GameOver, event::Saved, event::PlaySound, event::StopSound>;

/// Leaves out what this host has no use for, such as the request for a lucky roll: its die is fair.
[[nodiscard]] std::vector<GameEvent> readEvents(int code, std::string_view text, Log& log);

}  // namespace kelsa::ludo::play
