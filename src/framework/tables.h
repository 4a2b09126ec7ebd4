#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/log.h"

// A table is a JSON object, or an array whose keys are 1, 2, 3 and so on. Null stands for an absent one.

namespace kelsa {

/// Logs the table as an indented tree.
void Print_Table(Log& log, const nlohmann::json& root);
/// The same, only while debug logging is on.
void printTable(Log& log, const nlohmann::json& root);

/// "{a:1,b:{1:x,},}"
[[nodiscard]] std::string TableToStr(const nlohmann::json& t);
/// "{a,b,}"
[[nodiscard]] std::string TableKeysToStr(const nlohmann::json& t);

[[nodiscard]] int TableSize(const nlohmann::json& t);
[[nodiscard]] int getTableCount(const nlohmann::json& t);
[[nodiscard]] bool tableEmpty(const nlohmann::json& t);

/// A copy that shares nothing with the original.
[[nodiscard]] nlohmann::json deepCopy(const nlohmann::json& value);

/// A new container with the same entries; what they point to stays shared.
template <class Table>
[[nodiscard]] Table lightCopy(const Table& value) {
  return value;
}

}  // namespace kelsa
