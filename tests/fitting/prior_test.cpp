/*
 * Follows a mixture prior from JSON source through GMM_Json2Tensor into a record file and back
 * through Load, then compares its costs with values worked by hand. Other tests feed in broken
 * sources, cut the file to each shorter length and fill the disk. They expect an error that names
 * the culprit, and an older record that survives a failed write.
 */
#include <cmath>
#include <filesystem>
#include <numbers>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "fitting/tensor/record_file.h"
#include "tests/fitting/matchers.h"
#include "tests/fitting/prior_fixture.h"
#include "tests/support/full_disk.h"

namespace kelsa::fitting {
namespace {

const double kLogTwoPi = std::log(2 * std::numbers::pi);

TEST(Prior, CostsFollowWeightsAndCovariances) {
  const auto prior = loadPrior(R"({"weights": [1, 0.5], "means": [[0, 0], [10, 0]],
                                   "covars": [[[1, 0], [0, 1]], [[5, 3], [3, 5]]]})");
  const Tensor near_first = Tensor::matrix({{1, 0}});
  const double half = std::sqrt(0.5);
  EXPECT_EQ(prior->MinAPriori(near_first).component, 1);
  // The squares of the residual add up to the cost: 0.5 from the distance and log(2 pi) from the
  // constant in the last element.
  EXPECT_THAT(prior->MinAPriori(near_first).residual,
              IsNear(Tensor::matrix({{half, 0, std::sqrt(kLogTwoPi)}})));
  // The last row is zero because the constant does not depend on the pose.
  EXPECT_THAT(prior->dx(near_first), IsNear(Tensor::matrix({{half, 0}, {0, half}, {0, 0}})));

  // The second covariance has the variance 8 along (1, 1), and four times the first one's root determinant.
  const Tensor near_second = Tensor::matrix({{12, 2}});
  // The pose is (2, 2) away from the second mean, so half the squared distance is 8 / 8 / 2 = 0.5.
  // The last term is the root determinant 4 over the weight 0.5.
  const double cost = 0.5 + kLogTwoPi + std::log(4 / 0.5);
  EXPECT_EQ(prior->MinAPriori(near_second).component, 2);
  EXPECT_NEAR(prior->MinAPriori(near_second).cost, cost, 1e-12);
  // APriori adds up the components and does not pick the cheapest: the first one contributes (12^2
  // + 2^2) / 2 = 74 and its constant.
  EXPECT_NEAR(prior->APriori(near_second), cost + 74 + kLogTwoPi, 1e-12);
  // Each mean is scaled by exp of minus its constant; the first mean is zero and drops out.
  EXPECT_THAT(prior->MeanPose(), IsNear(Tensor::matrix({{10 * std::exp(0.5 - cost), 0}})));
}

// A determinant of 1e-6 to the power 69 is 1e-414, too small for a double, so it cannot be formed
// directly. The pose lies midway between the means, which makes both costs equal.
TEST(Prior, TightCovariancesLoadAndTiesKeepTheFirst) {
  const auto prior = twoPosePrior(Tensor({69}, 0.01), Tensor({69}, -0.01), 1e-6);
  const auto& best = prior->MinAPriori(Tensor({1, 69}));
  EXPECT_EQ(best.component, 1);
  // Each dimension gives 0.01^2 / 1e-6 / 2 = 50, and log(2) comes from the weight 0.5.
  EXPECT_NEAR(best.cost, 69 * 50 + 34.5 * kLogTwoPi + std::log(2), 1e-8);
}

TEST(Prior, BadSourcesNameTheEntry) {
  // Messages count entries from zero as JSON does, while component numbers start at one.
  const std::pair<std::string, const char*> cases[] = {
      {"[]", R"(prior.json: "weights" must be a list)"},
      {R"({"weights": [1], "covars": [[[1]]], "means": [[0], [0]]})", "differ in length"},
      {R"({"weights": ["1"], "covars": [[[1]]], "means": [[0]]})", "weights[0]"},
      {R"({"weights": [9], "covars": [[[1]]], "means": [[0]]})", "weights[0] is too large"},
      {R"({"weights": [1], "covars": [[[1, 0], [1]]], "means": [[0, 0]]})", "covars[0]"},
      {R"({"weights": [1], "covars": [[[1]]], "means": [[0, 0]]})", "means[0]"},
      {R"({"weights": [1], "covars": [[[0]]], "means": [[0]]})", "covars[0] is not positive definite"},
      {R"({"weights": [1], "covars": [[[-1]]], "means": [[0]]})", "covars[0] is not positive definite"},
      {std::string(100000, '['), "nested too deeply"},
      {R"({"weights": [1E400], "covars": [[[1]]], "means": [[0]]})",
       "prior.json: holds a number out of range"},
  };
  for (const auto& each : cases) EXPECT_THAT([&] { loadPrior(each.first); }, Fails(each.second));
}

TEST(Prior, FileIsWrittenThroughThePathAssemblyAndCheckedWhenRead) {
  const test::TempDir folder;
  test::CapturedLog log;
  const PathAssembly assembly = [&](std::string_view path) { return folder.path() / path; };
  const auto file = folder.path() / "prior";
  EXPECT_THROW(GMM_Json2Tensor(log, "source", "prior", assembly), Error);
  EXPECT_FALSE(exists(file));

  folder.write("source", R"({"weights": [1], "covars": [[[0.1]]], "means": [[0]], "by": "us"})");
  GMM_Json2Tensor(log, "source", "prior", assembly);
  // The first line comes from the failed attempt above, the other two from the successful one. The
  // path is logged as given, not as assembled.
  EXPECT_THAT(log.lines, testing::ElementsAre("json file:source not exist", "[1 x 1]", "finish"));
  EXPECT_EQ(loadRecord(file)["by"], "us");
  EXPECT_EQ(tensorFromJson(loadRecord(file)["covars"][0]), Tensor::matrix({{0.1}}));

  GaussianMixtureModel prior;
  const auto load = [&] { prior.Load("prior", assembly); };
  load();
  // The body sees each length from one byte short down to zero, so no cut may pass as a complete
  // record.
  for (auto size = file_size(file); size-- > 0;) {
    resize_file(file, size);
    EXPECT_THAT(load, Fails("prior: truncated"));
  }
  // The prior was loaded before the cuts; a failed Load must not leave the old data in use.
  EXPECT_THAT([&] { (void)prior.MeanPose(); }, Fails("not loaded"));
  folder.write("prior", R"({"format": "kelsa-tensors", "version": 2, "record": {}})");
  EXPECT_THAT(load, Fails("version 2"));
  EXPECT_THAT([&] { prior.Load("source", assembly); }, Fails("not a tensor record file"));
  EXPECT_THAT([&] { prior.Load("absent", assembly); }, Fails("absent: cannot be read"));
}

TEST(Prior, ARecordThatCannotBeWrittenSaysWhyAndKeepsTheOldOne) {
  const test::TempDir folder;
  const auto file = folder.path() / "prior";
  // Written while there is still room, so that there is an old record to lose.
  saveRecord(file, {{"by", "us"}});
  const test::FullDisk full(folder.path());
  if (!full.holds()) GTEST_SKIP() << "no mount is allowed here";
  EXPECT_THAT(
      [&] {
        saveRecord(file, {{"by", "them"}});
      },
      Fails(file.string() + ": cannot be written: No space left on device"));
  EXPECT_EQ(loadRecord(file)["by"], "us");
  // The temporary name carries the process id, and the file must be gone after the failure.
  EXPECT_FALSE(std::filesystem::exists(fmt::format("{}.{}.tmp", file.string(), getpid())));
}

}  // namespace
}  // namespace kelsa::fitting
