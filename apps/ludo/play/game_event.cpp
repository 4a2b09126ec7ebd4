/*
 * Turns a message code and its text from the game into the events that a host reacts to. The code
 * decides how the text is read: operations go through Fields, sound requests are cut apart as
 * plain text, and a save is passed on whole. A code or operation without a case here gives no
 * event, so a caller can hand over whatever arrives.
 */
#include "apps/ludo/play/game_event.h"

#include <charconv>
#include <optional>

#include "ludo/protocol/fields.h"
#include "ludo/protocol/ludo_app_invoker.h"

namespace kelsa::ludo::play {
namespace {

template <class Number>
Number toNumber(std::string_view text) {
  // from_chars leaves the value alone when it fails, so text that is empty, malformed or out of
  // range reads as 0.
  Number value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// A sound request only looks like JSON: its id has no quotation marks.
std::string_view bareValue(std::string_view text, std::string_view key) {
  // From {"path":roll,"loop":-1} the key "path": gives roll, and "loop": gives -1. A missing key
  // gives an empty view. The result points into the text and lives no longer than it.
  const std::size_t at = text.find(key);
  if (at == text.npos) return {};
  text.remove_prefix(at + key.size());
  return text.substr(0, text.find_first_of(",}"));
}

std::string soundId(std::string_view text) {
  return std::string(bareValue(text, "\"path\":"));
}

GameEvent readAnimation(const Fields& info) {
  const Fields ext = info.object("ext");
  // Any type but MOVE_BACK is read as a picked prop.
  if (static_cast<animatetype>(info.number("type")) == MOVE_BACK) {
    return event::Captured{ext.decimal("moveBackPlayId")};
  }
  // The coordinates come as text; a missing one becomes 0.
  const auto pixels = [&](std::string_view key) { return toNumber<double>(ext.findText(key).value_or("")); };
  return event::PropPicked{info.seat("playerId"),
                           static_cast<proptype>(ext.decimal("propType")),
                           {pixels("screenX"), pixels("screenY")}};
}

std::optional<GameEvent> readOperation(const Fields& operation) {
  const Fields info = operation.object("extInfo");
  switch (static_cast<op>(operation.number("operation"))) {
    case OP_NOTIFY_ROLLDICE:
      return event::ToRoll{info.seat("playerId")};
    case OP_PLAY_Animate:
      return readAnimation(info);
    case OP_PLACE_TOOL:
      return event::FenceCellPicked{};
    case OP_USE_TOOL:
      return event::FenceBuilt{};
    default:
      return std::nullopt;
  }
}

std::vector<GameEvent> readOperationEvents(std::string_view text, Log& log) {
  std::vector<GameEvent> events;
  // One text can hold several operations, and their events keep its order.
  Fields::forEachIn(text, log, [&](const Fields& operation) {
    if (auto event = readOperation(operation)) events.push_back(std::move(*event));
  });
  return events;
}

}  // namespace

std::vector<GameEvent> readEvents(int code, std::string_view text, Log& log) {
  switch (code) {
    case SUB_SEND_JSON_OP:
      return readOperationEvents(text, log);
    case SUB_SEND_JSON_GAMEOVER:
      return {event::GameOver{}};
    case SUB_PLAY_SOUND:
      // A request without a loop reads as 0, which plays the sound once.
      return {event::PlaySound{soundId(text), toNumber<int>(bareValue(text, "\"loop\":"))}};
    case SUB_STOP_SOUND:
      return {event::StopSound{soundId(text)}};
    case SUB_SEND_SAVE_GAME:
      return {event::Saved{std::string(text)}};
    default:
      return {};
  }
}

}  // namespace kelsa::ludo::play
