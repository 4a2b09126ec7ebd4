// Damaged copies of the sample files either work or are refused by name. For a longer campaign, best under
// the sanitizers, give a range such as KELSA_SEEDS=1000-3000; each seed is then printed before it runs.

#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/core/guarded.h"
#include "tests/resources/mutation.h"
#include "tests/resources/stage.h"

namespace kelsa::test {

void PrintTo(const SampleFile& sample, std::ostream* out) {
  *out << sample.path;
}

namespace {

struct BadFiles : testing::TestWithParam<SampleFile> {
  /// Whether the sample, with that content, worked without an error.
  bool works(const std::string& content) {
    const SampleFile& sample = GetParam();
    errors.clear();
    stage.write(sample.path, content);
    bool loaded = false;
    runRefusing(stage.log(), "loading", [&] { loaded = (stage.*sample.use)(sample.path); });
    return loaded && errors.empty();
  }

  Stage stage;
  std::vector<std::string>& errors = stage.log().errors;
};

TEST_P(BadFiles, WorkOrAreRefusedByName) {
  const std::string path = GetParam().path;
  const std::string original = stage.read(path);
  ASSERT_TRUE(works(original)) << testing::PrintToString(errors);

  unsigned first = 1;
  unsigned last = GetParam().seeds;
  const char* range = std::getenv("KELSA_SEEDS");
  ASSERT_TRUE(!range || std::sscanf(range, "%u-%u", &first, &last) == 2) << "KELSA_SEEDS is no range";
  int refused = 0;
  for (unsigned seed = first; seed <= last; ++seed) {
    if (range) std::fprintf(stderr, "%s %u\n", path.c_str(), seed);
    if (works(mutate(original, seed))) continue;
    ++refused;
    EXPECT_TRUE(namesTheFile(errors, path)) << "seed " << seed << ": " << testing::PrintToString(errors);
  }
  if (range) std::fprintf(stderr, "refused %d\n", refused);
  EXPECT_GT(refused, 0) << "a cache hides the damage";
}

INSTANTIATE_TEST_SUITE_P(Samples, BadFiles, testing::ValuesIn(sampleFiles()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelsa::test
