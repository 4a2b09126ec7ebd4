/*
 * Turns untrusted JSON from the host into checked values. A message is decoded once, then each
 * element is wrapped in a Fields view and handed to a reader through tryRead. The lookups all go
 * through find, which makes a null value and a missing key the same thing. A value that breaks a
 * rule throws BadField, which unwinds to the nearest tryRead and drops that one element while its
 * siblings are still read.
 */
#include "ludo/protocol/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace kelsa::ludo {
namespace {

using nlohmann::json;

/// Encoding recurses, so only so much nesting can be echoed.
constexpr int kDeepestExt = 64;
/// No message needs more, and decoding one costs several times its length.
constexpr std::size_t kLongestMessage = 1 << 20;

// `levels` counts the containers allowed, the outermost included: with 1, {"a":1} passes and
// {"a":{}} does not. The recursion ends when the levels run out, so the check itself stays shallow
// on any input.
bool nestsWithin(const json& value, int levels) {
  if (!value.is_structured()) return true;
  return levels > 0 && std::all_of(value.begin(), value.end(),
                                   [&](const json& item) { return nestsWithin(item, levels - 1); });
}

std::optional<int> wholeNumber(double value) {
  if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
  // Clamping comes before the cast, since casting a double that int cannot hold is undefined. So
  // 3.0 gives 3, 2.5 gives nothing and 5e9 gives 1000000.
  return static_cast<int>(std::clamp<double>(value, -Fields::kLargest, Fields::kLargest));
}

std::optional<int> wholeNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "4" and "4.0" give 4, while "4x", " 4" and an empty text give
  // nothing. "inf" does parse, and is turned away by the finite check.
  return error == std::errc() && stop == end ? wholeNumber(value) : std::nullopt;
}

/// Nothing for a text that is no JSON; a long or deep one is refused before it is decoded, with an error.
std::optional<json> decodeMessage(std::string_view text, Log& log) {
  if (text.size() > kLongestMessage) {
    log.ERROR(fmt::format("refused a message of {} bytes: the limit is {}", text.size(), kLongestMessage));
    return std::nullopt;
  }
  try {
    return engine::decodeJson(text);
  } catch (const json::out_of_range& error) {
    // This handler must stay ahead of the next one, because out_of_range derives from
    // json::exception and would otherwise be swallowed without its error line.
    log.ERROR(fmt::format("refused a message of {} bytes: {}", text.size(), error.what()));
  } catch (const json::exception&) {
  }
  return std::nullopt;
}

int required(std::string_view key, std::optional<int> value) {
  if (!value) throw BadField(key, "is missing");
  return *value;
}

}  // namespace

BadField::BadField(std::string_view key, std::string_view problem)
    : std::runtime_error(fmt::format("\"{}\" {}", key, problem)) {}

Fields::Fields(const json* value) : object_(value != nullptr && value->is_object() ? value : nullptr) {}

bool Fields::forEachIn(std::string_view text, Log& log, const Reader& read) {
  const std::optional<json> message = decodeMessage(text, log);
  if (!message || !message->is_array()) return false;
  for (const json& element : *message) tryRead(element, "the message", log, read);
  return true;
}

// Only BadField is caught; other exceptions pass through. What `read` stored before it threw stays
// stored, so a reader should build its record fully before handing it over.
void Fields::tryRead(const json& value, std::string_view what, Log& log, const Reader& read) {
  if (!value.is_object()) {
    log.debug_log("%signored an element of %s: it is not an object", JSON_TAG, what);
    return;
  }
  try {
    read(Fields(&value));
  } catch (const BadField& bad) {
    log.debug_log("%signored an element of %s: %s", JSON_TAG, what, bad.what());
  }
}

const json* Fields::find(std::string_view key) const {
  if (object_ == nullptr) return nullptr;
  const auto found = object_->find(key);
  return found == object_->end() || found->is_null() ? nullptr : &*found;
}

Fields Fields::findObject(std::string_view key) const {
  return Fields(find(key));
}

Fields Fields::object(std::string_view key) const {
  const Fields found = findObject(key);
  if (!found) throw BadField(key, "is missing or not an object");
  return found;
}

Fields Fields::findFirst(std::string_view key) const {
  const json* list = find(key);
  return Fields(list != nullptr && list->is_array() && !list->empty() ? &list->front() : nullptr);
}

void Fields::forEach(std::string_view key, Log& log, const Reader& read) const {
  const json* list = find(key);
  if (list == nullptr || !list->is_array()) return;
  for (const json& element : *list) tryRead(element, key, log, read);
}

std::optional<int> Fields::findNumber(std::string_view key) const {
  const json* value = find(key);
  if (value == nullptr) return std::nullopt;
  // Text is refused even when it holds digits: "4" throws here, whereas findDecimal accepts it.
  const std::optional<int> whole = value->is_number() ? wholeNumber(value->get<double>()) : std::nullopt;
  if (!whole) throw BadField(key, "is not a whole number");
  return whole;
}

int Fields::number(std::string_view key) const {
  return required(key, findNumber(key));
}

std::optional<int> Fields::findDecimal(std::string_view key) const {
  const std::optional<std::string> text = findText(key);
  // Only a text takes the lenient path. Any other type goes to findNumber, so a boolean throws
  // instead of counting as missing.
  return text ? wholeNumber(*text) : findNumber(key);
}

int Fields::decimal(std::string_view key) const {
  return required(key, findDecimal(key));
}

std::optional<ServerId> Fields::findServerId(std::string_view key) const {
  // Called only to check the type and wholeness. Its result is clamped to kLargest, which would
  // ruin a long id, so the value is read again in full below.
  if (!findNumber(key)) return std::nullopt;
  const json& value = *find(key);
  constexpr ServerId kHighest = std::numeric_limits<ServerId>::max();
  // The check depends on how the number is stored. An unsigned one may exceed the signed range, as
  // 9223372036854775808 does; a float must stay under 2 to the 63rd for the cast to be defined; a
  // signed one always fits.
  const bool too_large = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() > kHighest
                             : value.is_number_float() && std::abs(value.get<double>()) >= 0x1p63;
  if (too_large) throw BadField(key, "does not fit 64 bits");
  return value.get<ServerId>();
}

std::optional<std::string> Fields::findText(std::string_view key) const {
  const json* value = find(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<bool> Fields::findBoolean(std::string_view key) const {
  const json* value = find(key);
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

int Fields::seat(std::string_view key) const {
  return checkRange(key, number(key), 1, kSeatCount);
}

int Fields::chessId() const {
  return checkRange("chessId", number("chessId"), 1, kChessCount);
}

Ext Fields::toExt(bool from_server) const {
  // Must precede fromJson, which encodes every value recursively.
  if (object_ != nullptr && !nestsWithin(*object_, kDeepestExt))
    throw BadField("ext", "is nested too deeply");
  Ext ext = object_ != nullptr ? Ext::fromJson(*object_) : Ext();
  // Set last, so it overrides a "fromServer" that the host sent. Even a missing object yields an
  // Ext with this key.
  ext.setNumber(ARGS_FROM_SERVER, from_server ? 1 : 0);
  return ext;
}

int checkRange(std::string_view key, int value, int low, int high) {
  if (value < low || value > high) throw BadField(key, fmt::format("is {}, not {} to {}", value, low, high));
  return value;
}

Pos checkCell(Pos pos) {
  checkRange("board", pos.player_id, 1, kSeatCount);
  const Cell cell = pos.cell();
  // Home and the finish lie outside the grid test, so they are let through by name.
  if (!cell.isOnGrid() && cell != kHome && cell != kFinish) {
    throw BadField("x", fmt::format("and \"y\" name no cell: {}, {}", pos.x, pos.y));
  }
  return pos;
}

Pos readExpectedCell(const Fields& info) {
  // Without a first element this is an empty view, and all three coordinates become -1. A
  // coordinate of the wrong type still throws.
  const Fields first = info.findFirst("chessInfos");
  const auto coordinate = [&](std::string_view key) { return first.findNumber(key).value_or(-1); };
  return {coordinate("boardId"), coordinate("x"), coordinate("y")};
}

}  // namespace kelsa::ludo
