/*
 * Renders model folders through the model command and judges the pictures by how many pixels are
 * coloured and where they lie, not by exact values. The fixture sends each run to the same output
 * file, so a test reads back its latest picture. One test builds its own model folder, whose
 * outline is known, to measure the margin.
 */
#include "apps/effects/model_command.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/effects/command_log.h"
#include "assets/generators/models/kit/model_writer.h"
#include "assets/generators/models/kit/pictures.h"
#include "assets/generators/models/kit/shapes.h"
#include "tests/support/captured_log.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace kelsa::test {
namespace {

using namespace desktop;

class ModelCommandTest : public testing::Test {
 protected:
  // The options are taken by value, so setting the output leaves the caller's copy untouched.
  int run(ModelOptions options) {
    options.output = output;
    return runCommand(terminal, [&](CommandLog& log) { runModel(log, options); });
  }

  /// How many pixels are clearly coloured, as neither the background nor a shadow is.
  int colored(const ModelOptions& options) {
    // ASSERT cannot be used in a function that returns a value, so after a failed run the code
    // goes on to read the output.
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
  // The cheer folder has no meshes, as the failure test shows, so the figure comes from one folder
  // and the movement from the other.
  EXPECT_GT(colored({.folder = "docs:models/figure", .frame = 15, .retarget = "docs:models/cheer"}), 40'000);
}

TEST_F(ModelCommandTest, DrawsTheToonFigure) {
  EXPECT_GT(colored({.folder = "docs:models/figure_toon", .toon = true}), 40'000);
}

TEST_F(ModelCommandTest, DrawsTheUrn) {
  EXPECT_GT(colored({.folder = "docs:models/urn"}), 40'000);
}

TEST_F(ModelCommandTest, LeavesAMarginRoundTheModel) {
  // A plate fills its box, so its corners are the box's.
  engine::ModelFile plate;
  // The corner (0, 0) becomes (-1, 1, 0) and (1, 1) becomes (1, -1, 0), so y is turned over.
  modelling::addShape(plate, [](Vec2 at) { return Vec3(2 * at.x - 1, 1 - 2 * at.y, 0); }, {1, 1});
  modelling::writeGltf(plate, folder.path() / "plate/plate.mesh");
  modelling::writePicture(solidImage({2, 2}, {230, 40, 30, 255}), folder.path() / "plate/red.png");
  // The record names the mesh and the picture by file name, so these must match the two files
  // written above.
  modelling::writeConfig(
      {{"version", 2}, {"meshes", {modelling::meshRecord("plate.mesh", plate, "red.png")}}},
      folder.path() / "plate");

  EXPECT_GT(colored({.folder = folder.path() / "plate"}), 40'000);
  CapturedLog log;
  const auto picture = engine::readImage(engine::FileSystem(log, {}), output);
  const Rect drawn = boundsOfPixels(picture, [](Rgba color) { return std::abs(color[0] - color[2]) > 60; });
  constexpr float kLeast = 20;
  EXPECT_GE(std::min(drawn.min.x, drawn.min.y), kLeast);
  // The width serves as the limit for both axes, which suits a square picture.
  EXPECT_LE(std::max(drawn.max.x, drawn.max.y), static_cast<float>(picture.size.x) - kLeast);
}

TEST_F(ModelCommandTest, FailsWithOneLineAndNoPicture) {
  // The frame range includes both ends, so 61 is the first frame refused.
  const std::pair<ModelOptions, const char*> cases[] = {
      {{.folder = "docs:models/none"}, "config.json not exist"},
      {{.folder = "docs:models/cheer"}, "has no meshes"},
      {{.folder = "docs:models/figure", .frame = 61}, "has the frames 0 to 60"},
      {{.folder = "docs:models/figure", .retarget = "docs:models/urn"},
       "urn/config.json: the file has no \"skeleton\""}};
  for (const auto& [options, complaint] : cases) {
    // run does not clear the terminal, so without this an earlier complaint could satisfy a later
    // case.
    terminal.str("");
    EXPECT_NE(run(options), 0);
    EXPECT_THAT(terminal.str(), testing::HasSubstr(complaint));
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
}  // namespace kelsa::test
