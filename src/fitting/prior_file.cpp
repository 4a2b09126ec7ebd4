/*
 * Reads mixture priors from JSON and converts plain nested lists into the record format that the
 * fitting code loads. Both entry points turn a resource path into a place on disk, parse the file
 * and pass the record to one reader, which checks it entry by entry. They differ in how a tensor
 * is spelled, which the function pointer given to the reader decides.
 */
#include "fitting/prior_file.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "fitting/tensor/record_file.h"

namespace kelsa::fitting {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TensorReader = Tensor (*)(const json&);

// An assembly may refuse a path by giving nothing; without an assembly the path is taken as it
// stands.
std::optional<fs::path> placeOf(std::string_view path, const PathAssembly& assembly) {
  return assembly ? assembly(path) : fs::path(path);
}

fs::path requirePlace(std::string_view path, const PathAssembly& assembly) {
  auto place = placeOf(path, assembly);
  if (!place) throw Error(fmt::format("{}: not a usable path", path));
  return std::move(*place);
}

/// The three lists of a prior, in its file or in its JSON source.
class PriorReader {
 public:
  PriorReader(std::string_view path, const json& record, TensorReader read)
      : path_(path), record_(record), read_(read) {}

  // Equal lengths are settled first, so that one index is valid in all three lists below.
  [[nodiscard]] std::vector<PriorEntry> entries() const {
    const std::size_t count = list("weights").size();
    if (list("covars").size() != count || list("means").size() != count) {
      throw Error(fmt::format(R"({}: "weights", "covars" and "means" differ in length)", path_));
    }
    const Tensor first = tensor("covars", 0);
    // The first covariance fixes d for every entry. A d of 0 marks one that is not a matrix, which
    // `entry` then reports together with its index.
    const int d = first.rank() == 2 ? first.rows() : 0;
    std::vector<PriorEntry> result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(entry(i, d));
    return result;
  }

 private:
  [[nodiscard]] PriorEntry entry(std::size_t i, int d) const {
    const json& weight = list("weights")[i];
    if (!weight.is_number() || weight < 0) throw Error(where("weights", i) + ": expected a number from 0 up");
    Tensor covariance = tensor("covars", i);
    if (d == 0) throw Error(where("covars", i) + ": expected a square matrix");
    // A first covariance of 2 x 3 gives d = 2 and fails here, as does a later one of another size.
    covariance.shape().require({d, d}, where("covars", i));
    const Tensor mean = tensor("means", i);
    // Only the number of elements counts, so a mean may be a plain list of d numbers; it leaves as
    // 1 x d.
    if (mean.count() != d) throwMisfit(where("means", i), mean.shape(), covariance.shape());
    return {weight.get<double>(), std::move(covariance), mean.reshaped({1, d})};
  }

  [[nodiscard]] const json& list(const char* key) const {
    // The order matters: indexing a const JSON object by a key that it lacks is undefined, so
    // `contains` must come first.
    if (!record_.contains(key) || !record_[key].is_array() || record_[key].empty()) {
      throw Error(fmt::format(R"({}: "{}" must be a list with at least one entry)", path_, key));
    }
    return record_[key];
  }

  [[nodiscard]] Tensor tensor(const char* key, std::size_t i) const {
    const json& member = list(key)[i];
    try {
      return read_(member);
    } catch (const Error& cause) {
      throw Error(fmt::format("{}: {}", where(key, i), cause.what()));
    }
  }

  [[nodiscard]] std::string where(const char* key, std::size_t i) const {
    return fmt::format("{}: {}[{}]", path_, key, i);
  }

  std::string_view path_;
  // Held by reference, so the record must outlive the reader.
  const json& record_;
  TensorReader read_;
};

}  // namespace

std::vector<PriorEntry> readPriorFile(std::string_view path, const PathAssembly& assembly) {
  // The loaded record is a temporary that lives until this full expression ends, so the entries
  // have to be taken within it.
  return PriorReader(path, loadRecord(requirePlace(path, assembly)), tensorFromJson).entries();
}

void GMM_Json2Tensor(Log& log, std::string_view json_path, std::string_view prior_path,
                     const PathAssembly& assembly) {
  const auto source = placeOf(json_path, assembly);
  if (std::error_code error; !source || !fs::is_regular_file(*source, error)) {
    const std::string text = fmt::format("json file:{} not exist", json_path);
    log.ERROR(text);
    throw Error(text);
  }
  json record = readJson(*source);
  // All entries are checked and copied out before the loop below overwrites the lists they came
  // from.
  const auto entries = PriorReader(json_path, record, tensorFromLists).entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    record["covars"][i] = tensorToJson(entries[i].covariance);
    record["means"][i] = tensorToJson(entries[i].mean);
    log.LOG(entries[i].mean.shape().text());
  }
  // The target path is resolved only now, so an unusable one throws after the shapes have been
  // logged but before anything is written.
  saveRecord(requirePlace(prior_path, assembly), record);
  log.LOG("finish");
}

}  // namespace kelsa::fitting
