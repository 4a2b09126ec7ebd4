/*
 * Stores tensors and numbers as JSON and reads them back. Saving wraps the record in an envelope
 * with a format name and a version, and loading checks both before it hands out the record. A
 * stored tensor is a flat list with its shape beside it, while nested lists imply their shape;
 * both are read by the same recursive function. Parser failures are turned into errors that name
 * the file.
 */
#include "fitting/tensor/record_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/replace_file.h"

namespace kelsa::fitting {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Written by `saveRecord` and compared by `loadRecord`: changing either constant makes files saved
// earlier unreadable.
constexpr const char* kFormat = "kelsa-tensors";
constexpr int kVersion = 1;
/// Copying and writing JSON recurse, so a file must not decide how deep.
constexpr int kMaxDepth = 64;

bool isSize(const json& value) {
  // The bounds are tested on the JSON number itself, since converting to int afterwards would
  // narrow a larger one silently.
  return value.is_number_integer() && value >= 0 && value <= std::numeric_limits<int>::max();
}

}  // namespace

json tensorToJson(const Tensor& tensor) {
  // JSON has no NaN or infinity; the library would write null, which cannot be read back as a
  // number.
  if (!tensor.isFinite()) throw Error("a tensor that is not finite cannot be stored");
  return {{"shape", tensor.shape().sizes()}, {"values", tensor.values()}};
}

Tensor tensorFromJson(const json& member) {
  if (!member.contains("shape") || !member.contains("values") || !member["shape"].is_array() ||
      !std::all_of(member["shape"].begin(), member["shape"].end(), isSize)) {
    throw Error(R"(expected a tensor with "shape" and "values")");
  }
  // The values arrive as one flat tensor, and the reshape then gives them the stored shape.
  return tensorFromLists(member["values"]).reshaped(Shape(member["shape"].get<std::vector<int>>()));
}

Tensor tensorFromLists(const json& lists) {
  if (lists.is_number()) return Tensor(Shape(), lists.get<double>());
  if (!lists.is_array()) throw Error(fmt::format("expected a number or a list, got {}", lists.type_name()));
  if (lists.empty()) return {};
  std::vector<double> values;
  Shape inner;
  for (const json& item : lists) {
    const Tensor part = tensorFromLists(item);
    // The first item, recognised by its address, sets the shape that all the others must share.
    if (&item == &lists.front()) inner = part.shape();
    if (part.shape() != inner) throwMisfit("entries of a list", inner, part.shape());
    values.insert(values.end(), part.values().begin(), part.values().end());
  }
  // [[1, 2], [3, 4], [5, 6]] has three items of shape [2], so the result is [3 x 2] with the
  // values 1 to 6 in row-major order.
  std::vector<int> sizes{static_cast<int>(lists.size())};
  for (const int size : inner.sizes()) sizes.push_back(size);
  return Tensor::fromValues(Shape(sizes), std::move(values));
}

void saveRecord(const fs::path& file, const json& record) {
  // The whole text exists before the file is touched, so a failure while building it leaves the
  // disk alone.
  const std::string text = json{{"format", kFormat}, {"version", kVersion}, {"record", record}}.dump();
  if (const std::error_code error = engine::replaceFile(file, text)) {
    throw Error(fmt::format("{}: cannot be written: {}", file.string(), error.message()));
  }
}

json loadRecord(const fs::path& file) {
  json content = readJson(file);
  // Indexing a non-const object adds null for a missing key, so a file without "format" fails the
  // comparison. `is_object` must come first, as indexing a list by a key throws.
  if (!content.is_object() || content["format"] != kFormat || !content.contains("record")) {
    throw Error(fmt::format("{}: not a tensor record file", file.string()));
  }
  // A missing version ends up here too and is reported as null.
  if (content["version"] != kVersion) {
    throw Error(
        fmt::format("{}: version {}, expected {}", file.string(), content["version"].dump(), kVersion));
  }
  return std::move(content["record"]);
}

json readJson(const fs::path& file) {
  std::error_code error;
  std::ifstream stream;
  // A failed check needs no handling of its own: the stream stays closed and the next line throws.
  if (fs::is_regular_file(file, error)) stream.open(file, std::ios::binary);
  if (!stream.is_open()) throw Error(fmt::format("{}: cannot be read", file.string()));
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // `out_of_range` derives from `json::exception`, so its handler has to stand before the general
  // one.
  try {
    return engine::decodeJson(text, kMaxDepth);
  } catch (const json::out_of_range& cause) {
    if (cause.id == engine::kTooDeep) throw Error(fmt::format("{}: nested too deeply", file.string()));
    throw Error(fmt::format("{}: holds a number out of range: {}", file.string(), cause.what()));
  } catch (const json::exception& cause) {
    throw Error(fmt::format("{}: truncated or damaged: {}", file.string(), cause.what()));
  }
}

}  // namespace kelsa::fitting
