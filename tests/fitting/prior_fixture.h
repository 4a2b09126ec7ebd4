#pragma once

#include <memory>
#include <string>

#include <fmt/core.h>

#include "fitting/gaussian_mixture_model.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa::fitting {

/// A prior that went the whole way from its JSON source through its file.
inline std::shared_ptr<GaussianMixtureModel> loadPrior(const std::string& source) {
  const test::TempDir folder;
  test::CapturedLog log;
  const std::string file = folder.path() / "prior";
  GMM_Json2Tensor(log, folder.write("prior.json", source).string(), file);
  auto prior = std::make_shared<GaussianMixtureModel>();
  prior->Load(file);
  return prior;
}

/// Two equally likely components with one variance in every direction.
inline std::shared_ptr<GaussianMixtureModel> twoPosePrior(const Tensor& a, const Tensor& b, double variance) {
  return loadPrior(fmt::format(R"({{"weights": [0.5, 0.5], "covars": [{0}, {0}], "means": [{1}, {2}]}})",
                               (variance * Tensor::identity(a.count())).text(), a.flattened().text(),
                               b.flattened().text()));
}

}  // namespace kelsa::fitting
