#include "framework/tables.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utility.h"

namespace kelsa {
namespace {

using nlohmann::json;

struct TableEntry {
  std::string key;
  const json& value;
};

std::vector<TableEntry> entriesOf(const json& table) {
  std::vector<TableEntry> entries;
  if (!table.is_structured()) return entries;
  for (auto entry = table.begin(); entry != table.end(); ++entry) {
    entries.push_back({table.is_object() ? entry.key() : std::to_string(entries.size() + 1), *entry});
  }
  return entries;
}

std::string leafText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.is_number() ? numberText(value.get<double>()) : value.dump();
}

std::string dumpTree(const json& table, const std::string& indent) {
  std::string text;
  int following = TableSize(table);
  for (const auto& [key, value] : entriesOf(table)) {
    const bool last = --following == 0;
    text += '+' + key;
    if (value.is_structured()) {
      text += dumpTree(value, indent + (last ? ' ' : '|') + std::string(key.size(), ' '));
    } else {
      text += " [" + leafText(value) + ']';
    }
    if (!last) text += '\n' + indent;
  }
  return text;
}

}  // namespace

void Print_Table(Log& log, const json& root) {
  const std::string tree = dumpTree(root, "");
  if (tree.empty()) log.LOG("");
  for (const std::string& line : string::split(tree, "\n")) log.LOG(line);
}

void printTable(Log& log, const json& root) {
  if (log.is_debug) Print_Table(log, root);
}

std::string TableToStr(const json& t) {
  if (!t.is_structured()) return leafText(t);
  std::string text = "{";
  for (const auto& [key, value] : entriesOf(t)) text += key + ':' + TableToStr(value) + ',';
  return text + '}';
}

std::string TableKeysToStr(const json& t) {
  std::string text = "{";
  for (const TableEntry& entry : entriesOf(t)) text += entry.key + ',';
  return text + '}';
}

int TableSize(const json& t) {
  return t.is_structured() ? static_cast<int>(t.size()) : 0;
}

int getTableCount(const json& t) {
  return TableSize(t);
}

bool tableEmpty(const json& t) {
  return TableSize(t) == 0;
}

json deepCopy(const json& value) {
  return value;
}

}  // namespace kelsa
