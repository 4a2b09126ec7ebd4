#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "ludo/protocol/logic_constants.h"

// "updateGameType:<mode>:<game type>", the message with which a host starts a match.
namespace kelsa::ludo {

/// Either may be any number, and is absent when its field is missing or holds none.
struct MatchMode {
  std::optional<vstype> vs_type;
  std::optional<gametype> game_type;
};

[[nodiscard]] bool isModeString(std::string_view text);
/// Empty fields do not count.
[[nodiscard]] MatchMode readModeString(std::string_view text, Log& log);
[[nodiscard]] std::string modeString(vstype vs_type, gametype game_type);
/// One of the five game types.
[[nodiscard]] bool isListed(gametype game_type);

/// A decimal number, with or without blanks around it. One that is no int is no known code either: it gives
/// -1.
[[nodiscard]] std::optional<int> readCode(std::string_view text);

}  // namespace kelsa::ludo
