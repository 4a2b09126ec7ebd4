#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kelsa {

enum class LogLevel { Info, Warning, Error };

/// The engine log. Lines may be written from any thread; they reach the sink one at a time.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Writes to standard error.
  Log();
  explicit Log(Sink sink);

  void LOG(std::string_view text) { write(LogLevel::Info, text); }
  void WARNING(std::string_view text) { write(LogLevel::Warning, text); }
  void ERROR(std::string_view text) { write(LogLevel::Error, text); }

  /// Logs a printf-style line while `is_debug` is set. A format that does not fit its values prints a fixed
  /// text to standard output instead, so text from outside goes in as a value, never as the format.
  template <class... Values>
  void debug_log(std::string_view format, const Values&... values) {
    if (is_debug) writeDebug(nullptr, format, {toValue(values)...});
  }

  /// Like debug_log, with "---[tag]---" in front.
  template <class... Values>
  void debug_log_tag(std::string_view tag, std::string_view format, const Values&... values) {
    if (is_debug) writeDebug(&tag, format, {toValue(values)...});
  }

  /// How many exceptions the guards (`runGuarded`) have caught: each is a fault of ours that a border
  /// survived.
  [[nodiscard]] int caught() const { return caught_.load(std::memory_order_relaxed); }
  void countCaught() { caught_.fetch_add(1, std::memory_order_relaxed); }

  bool is_debug = false;
  LogLevel threshold = LogLevel::Info;  ///< Lines below it are dropped. Set it before any worker starts.

 private:
  using Value = std::variant<std::int64_t, double, std::string_view>;

  template <class T>
  static Value toValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return std::string_view(value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<double>(value);
    } else {
      return std::string_view(value);
    }
  }

  void write(LogLevel level, std::string_view text);
  void writeDebug(const std::string_view* tag, std::string_view format, std::initializer_list<Value> values);

  Sink sink_;
  std::mutex mutex_;
  std::atomic<int> caught_ = 0;
};

}  // namespace kelsa
