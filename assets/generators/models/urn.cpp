/*
 * Makes the urn's mesh, its three textures and its config. finishAt is the one source for the
 * look: the colour, amr and normal painters all ask it about a place, so gilding, shine and relief
 * line up. Its y is also the place along the lathe's profile in urnMesh, which ties the bands of
 * the texture to the outline.
 */
#include <nlohmann/json.hpp>

#include "assets/generators/models/kit/model_writer.h"
#include "assets/generators/models/kit/pictures.h"
#include "assets/generators/models/kit/shapes.h"
#include "assets/generators/models/samples.h"

namespace kelsa::modelling {
namespace {

constexpr IVec2 kTextureSize{768, 512};

/// What the surface is at one place of the texture.
struct Finish {
  float gold = 0.0F;
  float ivory = 0.0F;
  float height = 0.0F;
};

// Gives 1 between the two edges, 0 outside and half at each edge, blending over `soft` to either
// side.
float within(float value, float from, float to, float soft = 0.002F) {
  return glm::smoothstep(from - soft, from + soft, value) - glm::smoothstep(to - soft, to + soft, value);
}

// From -1 to 1 across each of `count` repeats.
float repeated(float value, float count) {
  // With 10 repeats, 0.25 gives 2.5, whose fraction 0.5 becomes 0, the middle of a repeat. Whole
  // counts round the urn make the pattern meet at the seam.
  return 2 * glm::fract(value * count) - 1;
}

float dome(float distance) {
  return std::max(1 - distance * distance, 0.0F);
}

Finish finishAt(Vec2 at) {
  // A lattice of gold wire over the belly, with an ivory blossom in each of its cells.
  const float belly = within(at.y, 0.515F, 0.655F);
  const Vec2 cell(repeated(at.x, 10), repeated(at.y - 0.515F, 1 / 0.14F));
  // The wire follows the curve on which the two powers add up to 1; 0.07 is its half width in that
  // sum.
  const float wire =
      belly * dome((std::pow(std::abs(cell.x), 1.3F) + std::pow(std::abs(cell.y), 0.8F) - 1) / 0.07F);
  const Vec2 bloom = cell * Vec2(1.0F, 1.5F);
  // The cosine swings the radius between 0.28 and 0.52 six times a turn, which makes six petals.
  const float petals =
      belly * dome(glm::length(bloom) / (0.4F + 0.12F * std::cos(6 * std::atan2(bloom.x, bloom.y))));
  const float heart = belly * dome(glm::length(bloom) / 0.14F);

  const float beads = dome(glm::length(Vec2(repeated(at.x, 48), (at.y - 0.497F) / 0.011F)));
  const float flutes = within(at.y, 0.675F, 0.78F, 0.008F) * dome(repeated(at.x, 28));
  // Gold is what the glazed windows and the belly leave over, so plain gold covers places such as
  // 0.02 to 0.1, where the handles take their texture.
  const float bands =
      1 - within(at.y, 0.15F, 0.215F) - within(at.y, 0.32F, 0.48F) - belly - within(at.y, 0.85F, 0.91F);
  const float gold = std::max(bands, glm::smoothstep(0.0F, 0.4F, std::max(wire, heart)));
  return {gold, glm::smoothstep(0.0F, 0.2F, petals) * (1 - gold),
          0.5F * (bands + wire + petals + heart) + beads + 1.6F * flutes};
}

void writeTextures(const std::filesystem::path& folder) {
  const auto color = [](Vec2 at) {
    const Finish finish = finishAt(at);
    const Vec3 glaze = glm::mix(Vec3(0.07F, 0.19F, 0.55F), Vec3(0.95F, 0.93F, 0.86F), finish.ivory);
    return Vec4(glm::mix(glaze, Vec3(1.0F, 0.82F, 0.44F), finish.gold), 1.0F);
  };
  const auto amr = [](Vec2 at) {
    const float gold = finishAt(at).gold;
    // Green is roughness and blue is metal, as glTF has them.
    return Vec4(1.0F, glm::mix(0.1F, 0.27F, gold), gold, 1.0F);
  };
  const auto normal = [](Vec2 at) {
    const Vec2 step = 1.0F / Vec2(kTextureSize);
    const auto slope = [&](Vec2 along) { return finishAt(at + along).height - finishAt(at - along).height; };
    // Only x is negated: the texture's y runs down while the normal's runs up. A flat place is
    // stored as (0.5, 0.5, 1).
    return Vec4(glm::normalize(Vec3(-slope({step.x, 0}), slope({0, step.y}), 1.0F)) * 0.5F + 0.5F, 1.0F);
  };
  writePicture(paint(kTextureSize, color), folder / "color.png");
  writePicture(paint(kTextureSize, amr), folder / "amr.png");
  writePicture(paint(kTextureSize, normal), folder / "normal.png");
}

engine::ModelFile urnMesh() {
  // The texture's bands sit at shares of the point count: with 21 points, y = 0.55 falls on point
  // 11, counted from 0, the widest. Adding a point would shift the outline under the bands.
  engine::ModelFile mesh;
  // Knob, lid, lip, neck, belly, stem and foot.
  addShape(mesh, lathe({{0, 1.1F},      {0.04F, 1.065F}, {0.018F, 1.015F}, {0.06F, 0.985F},
                        {0.14F, 0.94F}, {0.185F, 0.9F},  {0.15F, 0.875F},  {0.125F, 0.82F},
                        {0.16F, 0.76F}, {0.25F, 0.71F},  {0.315F, 0.63F},  {0.335F, 0.52F},
                        {0.31F, 0.4F},  {0.245F, 0.29F}, {0.155F, 0.2F},   {0.075F, 0.145F},
                        {0.065F, 0.1F}, {0.11F, 0.06F},  {0.185F, 0.03F},  {0.19F, 0},
                        {0, 0}}),
           {64, 120});
  // Both ends lie inside the body, as tube leaves them open.
  const Shape handle = tube({{0.12F, 0.83F, 0, 0.016F},
                             {0.22F, 0.88F, 0, 0.017F},
                             {0.35F, 0.91F, 0, 0.021F},
                             {0.44F, 0.82F, 0, 0.025F},
                             {0.42F, 0.68F, 0, 0.021F},
                             {0.35F, 0.58F, 0, 0.017F},
                             {0.3F, 0.54F, 0, 0.03F}},
                            {0, 0, 1}, 1.4F);
  constexpr Rect kPlainGold{{0, 0.02F}, {1, 0.1F}};
  addShape(mesh, handle, {16, 48}, kPlainGold);
  addShape(mesh, mirrored(handle), {16, 48}, kPlainGold);
  return mesh;
}

}  // namespace

void writeUrn(const std::filesystem::path& folder) {
  const engine::ModelFile mesh = urnMesh();
  writeGltf(mesh, folder / "urn.mesh");
  writeTextures(folder);
  nlohmann::json record = meshRecord("urn.mesh", mesh, "color.png");
  record["material"]["normaltexture"]["path"] = "normal.png";
  record["material"]["pbrmetallicroughness"]["metallicroughnesstexture"]["path"] = "amr.png";
  // json::array makes a list of one; braces alone round a single value may just copy it.
  writeConfig({{"urn", nlohmann::json::array({record})}}, folder);
}

}  // namespace kelsa::modelling
