#include "apps/effects/model_command.h"

#include <sstream>

#include "apps/effects/command_log.h"
#include "support/captured_log.h"
#include "support/pixels.h"
#include "support/temp_dir.h"

namespace kelsa::test {
namespace {

using namespace desktop;

class ModelCommandTest : public testing::Test {
 protected:
  int run(ModelOptions options) {
    options.output = output;
    return runCommand(terminal, [&](CommandLog& log) { runModel(log, options); });
  }

  /// How many pixels are clearly coloured, as neither the background nor a shadow is.
  int colored(const ModelOptions& options) {
    EXPECT_EQ(run(options), 0) << terminal.str();
    CapturedLog log;
    const auto picture = engine::readImage(engine::FileSystem(log, {}), output);
    return countPixels(picture, [](Rgba color) { return std::abs(color[0] - color[2]) > 60; });
  }

  TempDir folder;
  const std::string output = folder.path() / "out.png";
  std::ostringstream terminal;
};

TEST_F(ModelCommandTest, DrawsTheFigureInAFrameOfAnotherModelsAnimation) {
  EXPECT_GT(colored({.folder = "docs:models/figure", .frame = 15, .retarget = "docs:models/cheer"}), 40'000);
}

TEST_F(ModelCommandTest, DrawsTheToonFigure) {
  EXPECT_GT(colored({.folder = "docs:models/figure_toon", .toon = true}), 40'000);
}

TEST_F(ModelCommandTest, DrawsTheUrn) {
  EXPECT_GT(colored({.folder = "docs:models/urn"}), 40'000);
}

TEST_F(ModelCommandTest, FailsWithOneLineAndNoPicture) {
  const std::pair<ModelOptions, const char*> cases[] = {
      {{.folder = "docs:models/none"}, "config.json not exist"},
      {{.folder = "docs:models/cheer"}, "has no meshes"},
      {{.folder = "docs:models/figure", .frame = 61}, "has the frames 0 to 60"},
      {{.folder = "docs:models/figure", .retarget = "docs:models/urn"},
       "urn/config.json: the file has no \"skeleton\""}};
  for (const auto& [options, complaint] : cases) {
    terminal.str("");
    EXPECT_NE(run(options), 0);
    EXPECT_THAT(terminal.str(), testing::HasSubstr(complaint));
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
}  // namespace kelsa::test
