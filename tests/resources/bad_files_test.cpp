// Damaged copies of the sample files either work or are refused by name. For a longer campaign, best under
// the sanitizers, give a range such as KELSA_SEEDS=1000-3000; each seed is then printed before it runs.

#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/core/guarded.h"
#include "resources/mutation.h"
#include "resources/stage.h"

namespace kelsa::test {
namespace {

struct Sample {
  const char* name;
  const char* path;
  bool (Stage::*use)(const std::string& path);
  unsigned seeds;
};

constexpr Sample kSamples[] = {
    {"Material", "docs:material/overlay.material", &Stage::useMaterial, 30},
    {"LitMaterial", "docs:material/pbr.material", &Stage::useMaterial, 10},
    {"ShaderLibrary", "docs:material/shaders/pbr.shader", &Stage::useShaderLibrary, 10},
    {"Skeleton", "docs:image/red/chess_red.skel", &Stage::useSkeleton, 30},
    {"Atlas", "docs:image/red/chess_red.atlas", &Stage::useSkeleton, 20},
    {"ModelConfig", "docs:models/figure/config.json", &Stage::useModel, 10},
    {"Mesh", "docs:models/figure/hands.mesh", &Stage::useModel, 20},
    {"Rig", "docs:models/figure/figure.skeleton", &Stage::useModel, 10},
    {"Animation", "docs:models/figure/wave.ani", &Stage::useModel, 10},
    {"ToonModel", "docs:models/figure_toon/config.json", &Stage::useToonModel, 10},
    {"CpuParticles", "docs:particles/flame.json", &Stage::useParticles, 30},
    {"GpuParticles", "docs:particles/snow.json", &Stage::useParticles, 30},
    {"Effect", "docs:mienlift/football/football.json", &Stage::useEffect, 10},
    {"Tree", "docs:mienlift/football/tree.json", &Stage::useEffect, 10},
    {"Physics", "docs:mienlift/football/physics.json", &Stage::useEffect, 10},
    {"FaceAnnotations", "docs:recording/faces.txt", &Stage::useFaceAnnotations, 10},
    {"BodyAnnotations", "docs:recording/bodies.txt", &Stage::useBodyAnnotations, 10},
    {"GlyphTable", "docs:font/sdf.json", &Stage::useGlyphTable, 10},
    {"Prior", "docs:poses.prior", &Stage::usePrior, 100},
    {"PriorSource", "docs:poses.json", &Stage::usePriorSource, 100},
    {"Save", "docs:ludo_match.json", &Stage::useSave, 10},
    {"Sound", "docs:sound/get_prop.wav", &Stage::useSound, 30},
};

void PrintTo(const Sample& sample, std::ostream* out) {
  *out << sample.path;
}

struct BadFiles : testing::TestWithParam<Sample> {
  /// Whether the sample, with that content, worked without an error.
  bool works(const std::string& content) {
    const Sample& sample = GetParam();
    errors.clear();
    stage.write(sample.path, content);
    bool loaded = false;
    runGuarded(stage.log(), "loading", [&] { loaded = (stage.*sample.use)(sample.path); });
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
  // A damaged path is reported under the name of the file that it now points at, and a tree's unknown action
  // under its own.
  const auto names_the_file = testing::AnyOf(testing::HasSubstr(path.substr(path.find_last_of(":/") + 1)),
                                             testing::ContainsRegex("^(docs|comm):|: cannot read"),
                                             testing::StartsWith("unkown action id"));
  int refused = 0;
  for (unsigned seed = first; seed <= last; ++seed) {
    if (range) std::fprintf(stderr, "%s %u\n", path.c_str(), seed);
    if (works(mutate(original, seed))) continue;
    ++refused;
    EXPECT_THAT(errors, testing::Contains(names_the_file)) << "seed " << seed;
  }
  if (range) std::fprintf(stderr, "refused %d\n", refused);
  EXPECT_GT(refused, 0) << "a cache hides the damage";
}

INSTANTIATE_TEST_SUITE_P(Samples, BadFiles, testing::ValuesIn(kSamples),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelsa::test
