#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kelsa::arbor {

/// Names a tree or a node: a generated number, or the text that a description gives. A number never equals a
/// text. Copies share their text, so that finding a node's memory reads no characters.
class Id {
 public:
  explicit Id(std::uint64_t number) : number_(number) {}
  explicit Id(std::string text)
      : number_(std::hash<std::string>{}(text)),
        text_(std::make_shared<const std::string>(std::move(text))) {}

  [[nodiscard]] bool isText() const { return text_ != nullptr; }
  /// For a text, its hash.
  [[nodiscard]] std::uint64_t number() const { return number_; }
  [[nodiscard]] std::string toString() const { return text_ ? *text_ : std::to_string(number_); }

  bool operator==(const Id& other) const {
    return number_ == other.number_ &&
           (text_ == other.text_ || (text_ && other.text_ && *text_ == *other.text_));
  }

 private:
  std::uint64_t number_;
  std::shared_ptr<const std::string> text_;
};

}  // namespace kelsa::arbor

template <>
struct std::hash<kelsa::arbor::Id> {
  std::size_t operator()(const kelsa::arbor::Id& id) const noexcept { return id.number(); }
};
