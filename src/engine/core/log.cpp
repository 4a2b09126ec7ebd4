/*
 * Filters log lines by level and hands them to a sink under a lock. Debug lines are first
 * formatted from their packed values and then go through LOG, so the threshold holds for them too.
 */
#include "engine/core/log.h"

#include <cstdio>

#include <fmt/args.h>
#include <fmt/printf.h>

namespace kelsa {
namespace {

void writeToStandardError(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // The precision bounds the text, since a string_view need not end in a NUL.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

Log::Log() : Log(writeToStandardError) {}

Log::Log(Sink sink) : sink_(std::move(sink)) {}

void Log::write(LogLevel level, std::string_view text) {
  if (level < threshold) return;
  // Held while the sink runs, so a sink must not write to the same log.
  const std::scoped_lock lock(mutex_);
  sink_(level, text);
}

void Log::writeDebug(const std::string_view* tag, std::string_view format,
                     std::initializer_list<Value> values) {
  fmt::dynamic_format_arg_store<fmt::printf_context> arguments;
  for (const Value& value : values) std::visit([&](auto held) { arguments.push_back(held); }, value);
  try {
    const std::string text = fmt::vsprintf(fmt::string_view(format), fmt::printf_args(arguments));
    LOG(tag ? fmt::format("---[{}]---{}", *tag, text) : text);
  } catch (const fmt::format_error&) {
    std::puts("some error when print format string");
  }
}

}  // namespace kelsa
