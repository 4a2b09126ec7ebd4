#pragma once

#include <nlohmann/json.hpp>

#include "assets/generators/models/kit/model_writer.h"
#include "assets/generators/models/kit/shapes.h"
#include "framework/nodes/camera_node.h"
#include "models/model_node.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa::test {

using nlohmann::json;

inline constexpr float kQuarterTurn = glm::half_pi<float>();

MATCHER_P(IsAt, expected,
          "is near " + testing::PrintToString(std::array{expected.x, expected.y, expected.z})) {
  *result_listener << arg.x << ' ' << arg.y << ' ' << arg.z;
  return glm::distance(arg, expected) < 5e-3F;
}

/// A rectangle in the plane z = 0 that faces the camera.
engine::ModelFile plate(Rect rect, IVec2 cells = {1, 1});

/// Turns a joint about z, from nothing in frame 0 to `angle` in frame 30.
engine::JointTrack turnTrack(int joint, float angle);

/// A bar 0.4 wide along x, over "shoulder" at 0, "elbow" at `length` and "hand" at twice that. Its animation
/// bends the elbow a quarter turn up. Both bones share the vertices at the elbow.
engine::ModelFile limb(float length = 1.0F);

/// A model folder, and a camera that shows x and y from -3.2 to 3.2 at 20 pixels a unit.
class ModelTest : public testing::Test {
 protected:
  ModelTest();

  /// Writes the mesh into the folder and gives its record.
  json mesh(const std::string& name, const engine::ModelFile& file, const json& more = json::object());
  /// Writes a picture of one colour into the folder and gives its texture record.
  json texture(const std::string& name, Rgba color);
  /// A version-2 file whose mesh, skeleton and animation are all the one file "limb.mesh".
  json limbConfig(const engine::ModelFile& file = limb(), bool hasscale = true);
  bool build(dorviknode::ModelNode& node, const json& config,
             const dorviknode::ModelNode::Path& retarget = {});

  void draw() { picture = drawScreen(world.engine); }
  [[nodiscard]] Rgba colorAt(float x, float y) const;
  [[nodiscard]] std::string errors() const { return testing::PrintToString(world.log.errors); }

  World world;
  const std::string folder = world.root.path() / "model";
  dorviknode::CameraNode camera{world.context};
  dorviknode::ModelNode model{world.context};
  engine::TextureStream picture;
};

}  // namespace kelsa::test
