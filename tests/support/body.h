#pragma once

#include <random>
#include <vector>

#include "fitting/nodes/kinematic_chain.h"
#include "fitting/nodes/projection.h"
#include "fitting/nodes/rotation.h"

namespace kelsa::test {

inline constexpr int kBodyJoints = 24;

/// Uniform numbers between -`reach` and `reach`.
inline fitting::Tensor randomTensor(std::mt19937& random, const fitting::Shape& shape, double reach = 1.0) {
  std::uniform_real_distribution<double> uniform(-reach, reach);
  return fitting::Tensor(shape).map([&](double) { return uniform(random); });
}

/// The 24 x 2 image points of a body that stands three metres from the camera, for 24 x 3 joint rotations.
inline fitting::Node bodyKeyPoints(const fitting::Node& pose) {
  using namespace fitting;
  // Pelvis, spine and head; then two legs and two arms. In metres from the parent, y down.
  const std::vector<int> parents = {0,  1,  2, 3,  4,  5,  1,  7, 8,  9,  1,  11,
                                    12, 13, 4, 15, 16, 17, 18, 4, 20, 21, 22, 23};
  const Tensor offsets = Tensor::matrix({
      {0, 0, 3},     {0, -.12, 0},      {0, -.14, 0},  {0, -.1, 0},      {0, -.18, 0},   {0, -.1, -.04},
      {.09, .08, 0}, {0, .4, 0},        {0, .4, .03},  {.02, .06, -.12}, {-.09, .08, 0}, {0, .4, 0},
      {0, .4, .03},  {-.02, .06, -.12}, {.08, -.1, 0}, {.1, 0, 0},       {.26, 0, 0},    {.25, 0, 0},
      {.08, 0, 0},   {-.08, -.1, 0},    {-.1, 0, 0},   {-.26, 0, 0},     {-.25, 0, 0},   {-.08, 0, 0},
  });
  const Node joints = node<ToPoseList>(node<TransFormMat>(pose, leaf(offsets)), parents);
  return node<CameraVeiwProj>(1000, 1000, 360, 640, joints);
}

}  // namespace kelsa::test
