#pragma once

#include "engine/scene/camera_component.h"

namespace kelsa {

/// Aims an entry object's camera, which has its projection already, with y up, and switches it on.
inline void activateMainCamera(engine::CameraComponent& camera, Vec3 eye, Vec3 at) {
  camera.LookAt(eye, at, {0, 1, 0});
  camera.Recalculate();
  camera.Activate();
}

}  // namespace kelsa
