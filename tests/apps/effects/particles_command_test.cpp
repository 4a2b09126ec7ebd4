/*
 * Draws particle descriptions to a picture through the particles command and checks the balance of
 * red and blue, or the complaint when a description lacks a key. The output path is shared by the
 * runs of a test, so each picture is read before the next run replaces it.
 */
#include "apps/effects/particles_command.h"

#include <sstream>

#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace kelsa::test {
namespace {

class ParticlesCommand : public testing::Test {
 protected:
  int run(const std::string& file) {
    return desktop::runCommand(terminal, [&](desktop::CommandLog& log) {
      runParticles(log, {file, output, 45});
    });
  }

  TempDir folder;
  std::filesystem::path output = folder.path() / "out.png";
  std::ostringstream terminal;
};

TEST_F(ParticlesCommand, DrawsTheSamplesInTheirColours) {
  Log log;
  for (const auto& [name, warm] : {std::pair("sparks", true), {"flame", true}, {"snow", false}}) {
    ASSERT_EQ(run(std::string("docs:particles/") + name + ".json"), 0) << terminal.str();
    const auto picture = engine::readImage(engine::FileSystem(log, {}), output.string());
    // The sign turns one comparison both ways: red 200 and blue 100 count as warm, red 100 and
    // blue 130 as cold.
    const int sign = warm ? 1 : -1;
    EXPECT_GT(countPixels(picture, [&](Rgba pixel) { return sign * (pixel[0] - pixel[2]) > 20; }), 3000)
        << name;
  }
  EXPECT_EQ(terminal.str(), "");
}

TEST_F(ParticlesCommand, ABadDescriptionFailsWithItsKeyAndWritesNothing) {
  EXPECT_NE(run(folder.write("bad.json", R"({"Type": "CPU"})")), 0);
  EXPECT_THAT(terminal.str(), testing::HasSubstr(R"(bad.json: the file has no "Data")"));
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace kelsa::test
