/*
 * Turns one script line, a JSON object with a single key, into the Command variant that the host
 * obeys. parseCommand decodes the line, wraps the value in an Argument and lets the key pick the
 * reader. Each reader checks the value before it converts it, and a value of the wrong kind or
 * range ends in an exception that names the command and what it takes.
 */
#include "apps/ludo/script_command.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/gfx/texture_stream.h"

namespace kelsa::ludo::script {
namespace {

using nlohmann::json;

constexpr int kMaxFrames = 10'000'000;
constexpr int kMaxCoordinate = 1'000'000;
constexpr int kMaxOpid = std::numeric_limits<int>::max();

/// The value of a command, read as the kind that the command takes.
class Argument {
 public:
  // Keeps a view and a reference instead of copies, so the name and the value must outlive it. In
  // parseCommand both belong to locals declared before it.
  Argument(std::string_view name, const json& value) : name_(name), value_(value) {}

  [[nodiscard]] std::string text() const {
    require(value_.is_string(), "a text");
    return value_.get<std::string>();
  }

  [[nodiscard]] bool flag() const {
    require(value_.is_boolean(), "true or false");
    return value_.get<bool>();
  }

  [[nodiscard]] int count() const {
    // isWithin has to come first: it makes sure that this is a number, which isWhole then reads as
    // a double. 2.0 passes and becomes 2, while 2.5, -1 and "2" are refused.
    require(isWithin(value_, kMaxFrames) && isWhole(value_) && value_ >= 0,
            fmt::format("a whole number from 0 to {}", kMaxFrames));
    return value_.get<int>();
  }

  [[nodiscard]] Vec2 point() const {
    require(isPairWithin(kMaxCoordinate), "[x, y] in pixels");
    return {value_[0].get<float>(), value_[1].get<float>()};
  }

  [[nodiscard]] Finish finish() const {
    require(value_.is_array() && value_.size() == 3 && isWithin(value_[0], kMaxOpid) && isWhole(value_[0]) &&
                value_[1].is_boolean() && value_[2].is_string(),
            "[id, true or false, text]");
    return {value_[0].get<int>(), value_[1].get<bool>(), value_[2].get<std::string>()};
  }

  [[nodiscard]] Tasks tasks() const {
    // A comparison with a text is false for JSON of another kind, so this needs no check for a
    // string.
    require(value_ == "auto" || value_ == "script", R"("auto" or "script")");
    return {value_ == "script"};
  }

  /// Sizes of 0 or less pass: a real host sends them too.
  [[nodiscard]] IVec2 size() const {
    require(isPairWithin(engine::kMaxTextureSide) && isWhole(value_[0]) && isWhole(value_[1]),
            fmt::format("[width, height] in whole pixels, at most {}", engine::kMaxTextureSide));
    return {value_[0].get<int>(), value_[1].get<int>()};
  }

 private:
  static bool isWithin(const json& value, int limit) {
    // The limit holds on both sides of zero. Comparing as a double before anything becomes an int
    // refuses 1e300 instead of overflowing.
    return value.is_number() && std::abs(value.get<double>()) <= limit;
  }

  static bool isWhole(const json& number) { return std::fmod(number.get<double>(), 1) == 0; }

  [[nodiscard]] bool isPairWithin(int limit) const {
    return value_.is_array() && value_.size() == 2 && isWithin(value_[0], limit) &&
           isWithin(value_[1], limit);
  }

  void require(bool holds, std::string_view expected) const {
    if (!holds) throw std::invalid_argument(fmt::format("\"{}\" takes {}", name_, expected));
  }

  std::string_view name_;
  const json& value_;
};

}  // namespace

Command parseCommand(std::string_view line) {
  const json object = engine::decodeJson(line);
  // Besides refusing two commands in one object, this refuses {}, so front() and begin() below
  // have an element to read.
  if (!object.is_object() || object.size() != 1) {
    throw std::invalid_argument("a command is a JSON object with one key");
  }
  const std::string name = object.begin().key();
  const Argument argument(name, object.front());
  if (name == "data") return Data{argument.text()};
  if (name == "frames") return Frames{argument.count()};
  if (name == "tap") return Tap{argument.point()};
  if (name == "resize") return Resize{argument.size()};
  if (name == "pause") return Pause{argument.flag()};
  if (name == "screenshot") return Screenshot{argument.text()};
  if (name == "finish") return argument.finish();
  if (name == "tasks") return argument.tasks();
  throw std::invalid_argument(fmt::format("unknown command \"{}\"", name));
}

}  // namespace kelsa::ludo::script
