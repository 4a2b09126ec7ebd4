/*
 * Builds the figure's skeleton and samples looping motions into its animation tracks. A motion
 * hands loopOf a function from phase to Stance; loopOf starts from skeleton, calls that function
 * once a frame and writes the result to each track. Poses and tracks name a joint by its place in
 * the list, so the order in which skeleton lists the joints has to agree with the joint constants.
 */
#include <functional>

#include "assets/generators/models/figure.h"

namespace kelsa::modelling::figure {
namespace {

using namespace engine;

/// One frame: each joint's turns about x, y and z in degrees, and how far the hips have moved.
struct Stance {
  std::array<Vec3, FootR + 1> turns{};
  Vec3 shift{};
};

/// `stance` takes an angle that goes once round in the loop.
ModelFile loopOf(int frames, float size, const std::function<Stance(float)>& stance) {
  ModelFile file = skeleton(size);
  for (int joint = Hips; joint <= FootR; ++joint) file.tracks.push_back({joint});
  file.tracks.push_back({Hips, JointTrack::Property::Position});
  // Both ends are sampled, so 30 frames give 31 keys; the last, at a full turn, repeats the first
  // pose and closes the loop.
  for (int frame = 0; frame <= frames; ++frame) {
    const Stance now = stance(glm::two_pi<float>() * static_cast<float>(frame) / static_cast<float>(frames));
    for (JointTrack& track : file.tracks) {
      const Quat turn(glm::radians(now.turns[track.joint]));
      track.times.push_back(static_cast<float>(frame) / 30);
      // The hips' rest position already carries `size` from skeleton, so only the shift is scaled
      // here.
      track.values.push_back(track.property == JointTrack::Property::Rotation
                                 ? Vec4(turn.x, turn.y, turn.z, turn.w)
                                 : Vec4(file.joints[Hips].rest.position + size * now.shift, 0));
    }
  }
  return file;
}

}  // namespace

ModelFile skeleton(float size) {
  ModelFile file;
  file.joints = {{"hips", -1, {{0, 0.38F, 0}}},           {"spine", Hips, {{0, 0.12F, 0}}},
                 {"head", Spine, {{0, 0.22F, 0}}},        {"sprout", Head, {{0, 0.48F, 0}}},
                 {"arm", Spine, {{0.105F, 0.14F, 0}}},    {"forearm", ArmL, {{0.11F, -0.09F, 0}}},
                 {"hand", ForearmL, {{0.1F, -0.08F, 0}}}, {"thigh", Hips, {{0.075F, -0.02F, 0}}},
                 {"shin", ThighL, {{0, -0.15F, 0}}},      {"foot", ShinL, {{0, -0.14F, 0}}}};
  for (int left = ArmL; left < ArmR; ++left) {
    // A copy, since push_back can move the list. It is taken before "_l" is added, so "arm" yields
    // both "arm_r" and "arm_l".
    JointData right = file.joints[left];
    right.name += "_r";
    // Parents within a limb move to the right side too, while the spine and hips, which come
    // before ArmL, stay shared.
    right.parent += right.parent >= ArmL ? kToRight : 0;
    right.rest.position.x *= -1;
    file.joints[left].name += "_l";
    file.joints.push_back(right);
  }
  // Scaling comes before the rest matrices, so that the inverse binds fit the scaled skeleton.
  for (JointData& joint : file.joints) joint.rest.position *= size;
  for (const Mat4& rest : restMatrices(file.joints))
    file.bones.push_back({static_cast<int>(file.bones.size()), glm::inverse(rest)});
  return file;
}

ModelFile wave() {
  return loopOf(60, 1.0F, [](float phase) {
    const float sway = std::cos(phase);
    // Whole multiples of the phase bring each turn back to its start at the end of the loop.
    const float flap = std::sin(3 * phase);
    Stance stance;
    stance.turns[Spine] = {0, 0, -3 - 2 * sway};
    stance.turns[Head] = {-3, 6, -5 - 3 * sway};
    stance.turns[Sprout] = {0, 0, 12 * std::sin(2 * phase)};
    stance.turns[ArmR] = {0, 22, -42};
    stance.turns[ForearmR] = {0, 10, -42 + 20 * flap};
    stance.turns[HandR] = {0, 0, -8 + 12 * flap};
    stance.turns[ArmL] = {0, 0, -14 + 3 * sway};
    stance.turns[ForearmL] = {-15, 0, -6};
    stance.turns[FootL] = {0, 14, 0};
    stance.turns[FootR] = {0, -14, 0};
    return stance;
  });
}

ModelFile walk() {
  return loopOf(30, 1.0F, [](float phase) {
    Stance stance{.shift = {0, 0.01F * (std::cos(2 * phase) - 1), 0}};
    for (const int side : {0, kToRight}) {
      const float sign = side == 0 ? 1.0F : -1.0F;
      const float swing = sign * std::sin(phase);
      stance.turns[ThighL + side] = {-26 * swing, 0, 0};
      // The knee bends by up to 35 degrees while its thigh swings forward; the floor of zero keeps
      // it from bending the wrong way.
      stance.turns[ShinL + side] = {35 * std::max(sign * std::cos(phase), 0.0F), 0, 0};
      stance.turns[ArmL + side] = {30 * swing, 0, -15 * sign};
      stance.turns[ForearmL + side] = {-20, 0, 0};
    }
    stance.turns[Spine] = {3, 5 * std::sin(phase), 0};
    stance.turns[Sprout] = {12 * std::sin(2 * phase), 0, 0};
    return stance;
  });
}

ModelFile cheer(float size) {
  return loopOf(30, size, [](float phase) {
    const float up = 0.5F - 0.5F * std::cos(phase);
    Stance stance{.shift = {0, 0.07F * up, 0}};
    for (const int side : {0, kToRight}) {
      const float sign = side == 0 ? 1.0F : -1.0F;
      stance.turns[ArmL + side] = {0, -20 * sign * up, 56 * sign * up};
      stance.turns[ForearmL + side] = {0, 0, 20 * sign * up};
      stance.turns[ThighL + side] = {-12 * up, 0, 20 * sign * up};
      // At the top of the jump the left knee is bent by 75 degrees and the right by 15.
      stance.turns[ShinL + side] = {(45 + 30 * sign) * up, 0, 0};
    }
    stance.turns[Head] = {-9 * up, 0, 5 * up};
    stance.turns[Sprout] = {0, 0, 20 * std::sin(phase)};
    return stance;
  });
}

}  // namespace kelsa::modelling::figure
