#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kelsa::arbor {

/// The "properties" of a node or a tree. A null counts as absent. A property that is required and absent, or
/// of the wrong kind, throws a LoadError that names its owner and its key. Copies share the values, and the
/// views and pointers given out last as long as any copy.
class Properties {
 public:
  Properties();
  /// `values` is an object; `owner` is how errors name the node.
  Properties(nlohmann::json values, std::string owner);

  [[nodiscard]] double number(std::string_view key) const;
  [[nodiscard]] std::optional<double> optionalNumber(std::string_view key) const;
  [[nodiscard]] std::string_view text(std::string_view key) const;
  [[nodiscard]] std::optional<std::string_view> optionalText(std::string_view key) const;
  /// A switch. Only the text "true" turns it on; the JSON value true does not.
  [[nodiscard]] bool isOn(std::string_view key) const;

  /// A value of any kind.
  [[nodiscard]] const nlohmann::json& value(std::string_view key) const;
  [[nodiscard]] const nlohmann::json* optionalValue(std::string_view key) const;

  /// In alphabetical order.
  [[nodiscard]] std::vector<std::string_view> keys() const;
  /// Those of `keys` that nothing has asked for yet, by any of the accessors above.
  [[nodiscard]] std::vector<std::string_view> unread() const;
  /// How errors name the node, such as `node "pause" (Wait)`.
  [[nodiscard]] const std::string& owner() const;
  [[nodiscard]] const nlohmann::json& json() const;

  /// For a node's own checks: `reject("position", "three numbers")`.
  [[noreturn]] void reject(std::string_view key, std::string_view expected) const;

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

}  // namespace kelsa::arbor
