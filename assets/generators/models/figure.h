#pragma once

#include "engine/model/model_file.h"

/// The sample figure: a child in a raincoat, 1.3 units tall, standing on y = 0 and facing +z.
namespace kelsa::modelling::figure {

/// The figure's left is +x. Each right joint comes six after its left one.
enum Joint {
  Hips,
  Spine,
  Head,
  Sprout,
  ArmL,
  ForearmL,
  HandL,
  ThighL,
  ShinL,
  FootL,
  ArmR,
  ForearmR,
  HandR,
  ThighR,
  ShinR,
  FootR
};
inline constexpr int kToRight = ArmR - ArmL;

/// The joints, with a bone for each.
[[nodiscard]] engine::ModelFile skeleton(float size = 1.0F);

/// Loops: the last frame is the first again.
[[nodiscard]] engine::ModelFile wave();
[[nodiscard]] engine::ModelFile walk();
[[nodiscard]] engine::ModelFile cheer(float size);

/// Skinned meshes, each for one of the cartoon textures.
[[nodiscard]] engine::ModelFile head();
[[nodiscard]] engine::ModelFile hair();
[[nodiscard]] engine::ModelFile hands();
[[nodiscard]] engine::ModelFile clothes();
/// A film just above the face, for the textures that lie over the face's own.
[[nodiscard]] engine::ModelFile faceLayer(int layer);

}  // namespace kelsa::modelling::figure
