#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace kelsa::dorviknode {

/// A value of a JSON file, with the way to it for error messages. Reading what is missing or of another type
/// throws engine::ResourceError, to which the caller adds the file's name. The document and the folder
/// outlive the member.
class Member {
 public:
  Member(const nlohmann::json& value, std::string place, const std::string& folder)
      : value_(value), place_(std::move(place)), folder_(folder) {}

  [[noreturn]] void fail(std::string_view complaint) const;

  /// Null and false count as absent.
  [[nodiscard]] std::optional<Member> find(const std::string& key) const;
  [[nodiscard]] Member operator[](const std::string& key) const;

  /// The value under `key`, unless it is absent: `record.find("Radius", &Member::number)`.
  template <class Value>
  [[nodiscard]] std::optional<Value> find(const std::string& key, Value (Member::*read)() const) const {
    const auto found = find(key);
    return found ? std::optional((*found.*read)()) : std::nullopt;
  }

  /// The values of an array or an object, less the member `except`.
  [[nodiscard]] std::vector<Member> values(std::string_view except = {}) const;
  [[nodiscard]] std::vector<Member> array() const;
  /// The array under `key`; empty when it is absent.
  [[nodiscard]] std::vector<Member> list(const std::string& key) const;

  [[nodiscard]] std::string text() const;
  [[nodiscard]] std::string path() const { return folder_ + '/' + text(); }
  [[nodiscard]] bool isNull() const;
  [[nodiscard]] bool is(int number) const;
  [[nodiscard]] float number() const;
  [[nodiscard]] int whole() const;
  /// A whole number from 0 up.
  [[nodiscard]] int count() const;
  [[nodiscard]] bool flag(const std::string& key) const;

  /// An array of exactly, or at least, `size` numbers. The other components are 0.
  [[nodiscard]] Vec4 numbers(int size) const;
  [[nodiscard]] Vec4 firstNumbers(int size) const;
  /// An object with a number under each of the letters, such as "xyz".
  [[nodiscard]] Vec4 components(std::string_view letters) const;

 private:
  const nlohmann::json& value_;
  std::string place_;
  const std::string& folder_;
};

}  // namespace kelsa::dorviknode
