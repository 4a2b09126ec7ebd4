// Makes the model folder of a football of radius 1: twelve black and twenty white panels, and an animation in
// which it pops up and then spins.

#include <algorithm>
#include <iostream>

#include <nlohmann/json.hpp>

#include "assets/generators/models/kit/model_writer.h"
#include "assets/generators/models/kit/pictures.h"
#include "assets/generators/models/kit/shapes.h"

namespace kelsa::modelling {
namespace {

constexpr IVec2 kTextureSize{768, 384};
constexpr float kTurn = glm::two_pi<float>();
constexpr int kPopFrames = 12;
constexpr int kSpinFrames = 60;

/// A face of the truncated icosahedron, as its normal over its distance from the centre. A ray leaves the
/// solid through the face with which its product is largest.
struct Panel {
  Vec3 plane;
  bool black;
};

/// One corner is at each pole, where the texture is pinched.
std::vector<Vec3> icosahedron() {
  std::vector<Vec3> corners = {{0, 1, 0}, {0, -1, 0}};
  for (int i = 0; i < 10; ++i) {
    const float angle = kTurn * static_cast<float>(i) / 10;
    corners.push_back(glm::normalize(Vec3(std::sin(angle), i % 2 ? -0.5F : 0.5F, std::cos(angle))));
  }
  return corners;
}

/// A pentagon for each corner, and a hexagon for each three that are neighbours.
std::vector<Panel> makePanels() {
  constexpr float kPentagonDistance = 2.32744F;
  constexpr float kHexagonDistance = 2.26728F;
  const std::vector<Vec3> corners = icosahedron();
  std::vector<Panel> panels;
  for (std::size_t a = 0; a < corners.size(); ++a) {
    panels.push_back({corners[a] / kPentagonDistance, true});
    for (std::size_t b = 0; b < a; ++b) {
      for (std::size_t c = 0; c < b; ++c) {
        const Vec3 sum = corners[a] + corners[b] + corners[c];
        if (glm::length(sum) > 2.3F) panels.push_back({glm::normalize(sum) / kHexagonDistance, false});
      }
    }
  }
  return panels;
}

struct Spot {
  bool black;
  float seam;  ///< The distance to the nearest one, in radians.
};

Spot spotAt(const std::vector<Panel>& panels, Vec2 at) {
  const Vec3 ray = ellipsoid({}, Vec3(1))(at);
  const Panel& own =
      *std::ranges::max_element(panels, {}, [&](const Panel& panel) { return glm::dot(ray, panel.plane); });
  Spot spot{own.black, 1};
  for (const Panel& other : panels) {
    if (&other != &own)
      spot.seam = std::min(spot.seam, glm::dot(ray, glm::normalize(own.plane - other.plane)));
  }
  return spot;
}

void writeTextures(const std::filesystem::path& folder) {
  const std::vector<Panel> panels = makePanels();
  const auto color = [&](Vec2 at) {
    const Spot spot = spotAt(panels, at);
    const Vec3 leather = spot.black ? Vec3(0.1F, 0.11F, 0.15F) : Vec3(0.97F, 0.97F, 0.95F);
    return Vec4(glm::mix(Vec3(0.36F, 0.37F, 0.41F), leather, glm::smoothstep(0.0F, 0.018F, spot.seam)), 1);
  };
  const auto amr = [&](Vec2 at) {
    const float open = glm::smoothstep(0.0F, 0.05F, spotAt(panels, at).seam);
    return Vec4(glm::mix(0.55F, 1.0F, open), glm::mix(0.7F, 0.36F, open), 0, 1);
  };
  // Each panel bulges, and dips into its seams.
  const auto height = [&](Vec2 at) { return -0.016F * std::exp(-spotAt(panels, at).seam / 0.04F); };
  const auto normal = [&](Vec2 at) {
    constexpr float kStep = 0.008F;
    const auto slope = [&](Vec2 step) { return (height(at + step) - height(at - step)) / (2 * kStep); };
    const float girth = kTurn * std::sin(at.y * kTurn / 2);
    const Vec3 bump(-slope({kStep / girth, 0}), slope({0, 2 * kStep / kTurn}), 1);
    return Vec4(glm::normalize(bump) * 0.5F + 0.5F, 1);
  };
  writePicture(paint(kTextureSize, color), folder / "color.png");
  writePicture(paint(kTextureSize, amr), folder / "amr.png");
  writePicture(paint(kTextureSize, normal), folder / "normal.png");
}

/// It overshoots, and settles at 1.
float popSize(float t) {
  const float left = 1 - std::min(t, 1.0F);
  return std::max(1 - 3.2F * left * left * left + 2.2F * left * left, 0.01F);
}

std::vector<engine::JointTrack> animation() {
  engine::JointTrack spin;
  engine::JointTrack size{.property = engine::JointTrack::Property::Scale};
  for (int frame = 0; frame <= kPopFrames + kSpinFrames; ++frame) {
    const auto now = static_cast<float>(frame);
    // The panels lean away from the axis, so that they wander as it turns.
    const Quat turn =
        glm::angleAxis(kTurn * now / kSpinFrames, Vec3(0, 1, 0)) * glm::angleAxis(0.4F, Vec3(1, 0, 0));
    spin.times.push_back(now / 30);
    spin.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
    size.values.emplace_back(popSize(now / kPopFrames));
  }
  size.times = spin.times;
  return {spin, size};
}

void writeBall(const std::filesystem::path& folder) {
  engine::ModelFile ball{.bones = {{0}}, .joints = {{"ball"}}, .tracks = animation()};
  addShape(ball, ellipsoid({}, Vec3(1)), {64, 32});
  writeGltf(ball, folder / "ball.mesh");
  writeTextures(folder);

  nlohmann::json record = meshRecord("ball.mesh", ball, "color.png");
  record["maxbonecnt"] = 4;
  record["material"]["normaltexture"]["path"] = "normal.png";
  record["material"]["pbrmetallicroughness"]["metallicroughnesstexture"]["path"] = "amr.png";
  const nlohmann::json motion = {
      {"name", "ball.mesh"}, {"framecount", kPopFrames + kSpinFrames + 1}, {"hasscale", true}};
  writeConfig({{"version", 2},
               {"skeleton", {{"name", "ball.mesh"}, {"animation", motion}}},
               {"meshes", nlohmann::json::array({record})}},
              folder);
}

}  // namespace
}  // namespace kelsa::modelling

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw std::invalid_argument("usage: make_football FOLDER");
    kelsa::modelling::writeBall(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
