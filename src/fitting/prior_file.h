#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// Turns a resource path into a place on disk, as the engine's file system does. Where none is given, paths
/// are ordinary ones.
using PathAssembly = std::function<std::optional<std::filesystem::path>(std::string_view)>;

/// One component of a mixture prior as its file holds it.
struct PriorEntry {
  double weight;      ///< Not negative.
  Tensor covariance;  ///< d x d
  Tensor mean;        ///< 1 x d
};

/// At least one component, all with the same d. Throws, naming the file and the entry.
std::vector<PriorEntry> readPriorFile(std::string_view path, const PathAssembly& assembly = {});

/// Writes a prior file from JSON with "weights" (K numbers), "covars" (K x d x d) and "means" (K x d). Other
/// keys are carried along. Throws before writing anything when the source is missing or malformed.
void GMM_Json2Tensor(Log& log, std::string_view json_path, std::string_view prior_path,
                     const PathAssembly& assembly = {});

}  // namespace kelsa::fitting
