#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/log.h"
#include "ludo/protocol/ext.h"
#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

/// Makes the record that is being read unusable. It never gets past `Fields::tryRead`.
class BadField : public std::runtime_error {
 public:
  BadField(std::string_view key, std::string_view problem);
};

/// A checked view of one JSON object from the host, which outlives the view. `find…` answers nothing for a
/// missing or null key, the other readers throw `BadField`; all of them throw for a number of the wrong type.
///
/// The value is never copied or walked in depth, so no nesting can overflow the stack.
class Fields {
 public:
  using Reader = std::function<void(const Fields&)>;

  /// Whole numbers are held to this size, which leaves room to count with them.
  static constexpr int kLargest = 1'000'000;

  /// Calls `read` for each element of a JSON array; see `forEach`. False when the text is no array. A text
  /// longer than a MiB, or nested more than 256 deep, is refused unread with an error line.
  static bool forEachIn(std::string_view text, Log& log, const Reader& read);
  /// Calls `read` unless `value` is no object. That, or a `BadField` from `read`, only earns a debug line.
  static void tryRead(const nlohmann::json& value, std::string_view what, Log& log, const Reader& read);

  /// False for the stand-in for a missing object, which has no keys.
  explicit operator bool() const { return object_ != nullptr; }

  [[nodiscard]] bool has(std::string_view key) const { return find(key) != nullptr; }
  [[nodiscard]] Fields findObject(std::string_view key) const;
  [[nodiscard]] Fields object(std::string_view key) const;
  /// The first element of the array under `key`.
  [[nodiscard]] Fields findFirst(std::string_view key) const;
  /// `tryRead` for each element of the array under `key`.
  void forEach(std::string_view key, Log& log, const Reader& read) const;

  [[nodiscard]] std::optional<int> findNumber(std::string_view key) const;
  [[nodiscard]] int number(std::string_view key) const;
  /// A number, or decimal text; text that holds no whole number counts as missing.
  [[nodiscard]] std::optional<int> findDecimal(std::string_view key) const;
  [[nodiscard]] int decimal(std::string_view key) const;
  [[nodiscard]] std::optional<ServerId> findServerId(std::string_view key) const;
  // Values of another type count as missing.
  [[nodiscard]] std::optional<std::string> findText(std::string_view key) const;
  [[nodiscard]] std::optional<bool> findBoolean(std::string_view key) const;

  [[nodiscard]] int seat(std::string_view key) const;
  [[nodiscard]] int chessId() const;

  /// All keys, to be echoed, with "fromServer" added.
  [[nodiscard]] Ext toExt(bool from_server = true) const;

 private:
  explicit Fields(const nlohmann::json* value);
  [[nodiscard]] const nlohmann::json* find(std::string_view key) const;

  const nlohmann::json* object_;
};

[[nodiscard]] constexpr bool isDiceValue(int value) {
  return value >= 1 && value <= kSix;
}

[[nodiscard]] constexpr bool isPropType(proptype type) {
  return type >= PROP_TYPE_ROLL && type <= PROP_TYPE_SET_OBSTACLE;
}

/// Returns `value`, or throws `BadField` unless it lies in `low` to `high`.
int checkRange(std::string_view key, int value, int low, int high);
/// Returns `pos`, or throws `BadField` unless it is a cell of the grid, home or the finish on a real board.
Pos checkCell(Pos pos);
/// The landing cell that a move's "extInfo" names, with -1 for whatever is missing.
[[nodiscard]] Pos readExpectedCell(const Fields& info);

}  // namespace kelsa::ludo
