/*
 * Writes small behaviour trees as JSON, plays them over the portrait with the camera command and
 * checks what the terminal shows. Each test passes only the text of the nodes; the fixture wraps
 * it in a tree and an effect file, runs it and keeps whether it failed. The expected lines are
 * built from the same folder path, as messages name the tree file in full.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/effects/camera_command.h"
#include "apps/effects/command_log.h"
#include "tests/support/portrait.h"
#include "tests/support/temp_dir.h"

namespace kelsa::test {
namespace {

using namespace desktop;
using testing::HasSubstr;

/// Plays an effect of one tree, over the portrait, for two frames.
struct TreeEffects : testing::Test {
  /// What the terminal shows.
  std::string play(const std::string& nodes) {
    // The argument is the inside of the "nodes" object, without its braces, and must hold a node
    // "top", the root. Both files are written anew at each call, so a loop can play many trees in
    // one folder.
    folder.write("tree.json", R"({"root": "top", "nodes": {)" + nodes + "}}");
    folder.write("effect.json", R"({"trees": ["tree.json"]})");
    std::ostringstream terminal;
    failed =
        runCommand(terminal, [&](CommandLog& log) {
          runCamera(
              log,
              {.source = kPortrait, .effect = folder.path() / "effect.json", .output = output, .frames = 2});
        }) != 0;
    return terminal.str();
  }

  /// The text by which the terminal names a node of the tree.
  std::string node(const std::string& key, const std::string& name) const {
    // For the key m this gives the path of tree.json followed by: node "m" (TargetAction).
    return (folder.path() / "tree.json").string() + ": node \"" + key + "\" (" + name + ')';
  }

  // The text ends in a comma, so the caller has to append at least the child node, under the key
  // given here.
  static std::string person(const std::string& child) {
    return R"("top": {"name": "TargetScope", "properties": {"pepole_1": "true"}, "child": ")" + child +
           "\"}, ";
  }

  TempDir folder;
  std::string output = folder.path() / "out.png";
  bool failed = false;
};

TEST_F(TreeEffects, TheLogNodesWriteToStandardError) {
  const std::string shown = play(R"("top": {"name": "Sequence", "children": ["a", "b"]},
      "a": {"name": "Loger", "properties": {"content": "hello"}},
      "b": {"name": "SystemLoger", "properties": {"content": "goal"}})");
  EXPECT_FALSE(failed);
  // The tree is ticked once for each of the two frames, so the pair of lines shows twice, in the
  // order of the children.
  EXPECT_THAT(shown, HasSubstr("log: hello\nlog: goal\nlog: hello\nlog: goal\n"));
}

TEST_F(TreeEffects, ARefusalShowsEveryErrorLineAndNamesTheTreeAndTheNode) {
  folder.write("gpu.json", R"({"Type": "GPU", "Data": {"Pass": [{
      "VertexShaderParts": ["EmitterVertexCPU", "BillboardTransform", "EmitterUV", "EmitterOutput"],
      "FragmentShaderParts": ["SampleDiffuse", "EmitterFragmentCPU", "FragmentOutput"]}]}})");
  const std::string particles = R"("sp": {"name": "ParticleScope", "properties": {"f": ")";
  // Each line is looked for on its own, so their order is not checked. A refused particle or model
  // file must yield its own error as well as the one that names the node.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {person("m") + R"("m": {"name": "TargetAction", "properties": {"id": "Smile"}})",
       {node("m", "TargetAction") + ": unkown action id Smile"}},
      {person("hat") +
           R"("hat": {"name": "ModelScope", "properties": {"modelfile": "hat", "position": "0,0,0"}})",
       {"hat/config.json", node("hat", "ModelScope") + ": the model"}},
      {person("sp") + particles + R"(rain.json", "position": "0,0,0"}})",
       {"rain.json not exist", "rain.json: there is no particle description",
        node("sp", "ParticleScope") + ": the particle file"}},
      {person("sp") + particles + R"(gpu.json", "position": "0,0,0"}})",
       {"gpu.json: Data.Pass[0]: the vertex shader part EmitterVertexCPU reads ATTRIBUTE_PARTICLE_",
        node("sp", "ParticleScope") + ": the particle file"}},
  };
  for (const auto& [nodes, lines] : cases) {
    const std::string shown = play(nodes);
    EXPECT_TRUE(failed) << nodes;
    for (const std::string& line : lines) EXPECT_THAT(shown, HasSubstr(line));
  }
  // One check after the loop is enough: the cases share the output path and nothing removes it, so
  // a picture from any of them would still be there.
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(TreeEffects, APropertyThatANodeDoesNotKnowIsNamedInAWarning) {
  // An unknown property gives a warning and the effect still plays, unlike the refusals above.
  const std::string shown = play(R"("top": {"name": "Limiter", "properties": {"maxloop": 3}, "child": "s"},
      "s": {"name": "Succeeder"})");
  EXPECT_FALSE(failed);
  EXPECT_THAT(shown, HasSubstr("warning: " + node("top", "Limiter") +
                               " does not know the property \"maxloop\", which is ignored\n"));
}

}  // namespace
}  // namespace kelsa::test
