#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kelsa::ludo {

/// The free extras of an operation. Whatever the server put here goes back unchanged in an echo; the keys
/// that mean something to the game are read into the typed records, so there are no getters.
class Ext {
 public:
  Ext() = default;
  /// Takes every key of a JSON object, which must not be nested too deeply to encode.
  static Ext fromJson(const nlohmann::json& object);

  void setNumber(std::string_view key, int value);
  void setText(std::string_view key, std::string_view value);
  /// Sets the number as decimal text, the form that hosts expect for most extras.
  void setDecimal(std::string_view key, double value);

  [[nodiscard]] nlohmann::json toJson() const;

  friend bool operator==(const Ext&, const Ext&) = default;

 private:
  /// Values are held encoded, which keeps the JSON library out of every file that passes an Ext along.
  std::map<std::string, std::string, std::less<>> encoded_;
};

}  // namespace kelsa::ludo
