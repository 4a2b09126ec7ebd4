/*
 * Creates the host's landmark detector and turns what it finds in a frame into faceinfo records.
 */
#include "camera/detect/landmarks.h"

#include "framework/context.h"

namespace kelsa {

std::unique_ptr<host::DovaShell> makeLandmarkDetector(Context& context) {
  constexpr int kMaxFaces = 3;
  // The factory may be unset, so it is tested before the call; callers have to handle the null.
  if (!context.host.vision.dova_shell) {
    context.log.ERROR("the host has no landmark detector, so no faces will be found");
    return nullptr;
  }
  auto shell = context.host.vision.dova_shell();
  shell->SetMaxDetectFaces(kMaxFaces);
  return shell;
}

Faces detectFaces(host::DovaShell& shell, const host::Frame& frame, IVec2 size) {
  shell.Update(frame);
  Faces faces;
  // The shell numbers its faces from 1 and the result counts from 0, so its face 1 becomes
  // faces[0].
  for (int i = 1, count = shell.GetFaceCount(); i <= count; ++i) {
    // The landmarks are made relative by this size, so it has to be that of the frame.
    faceinfo& face = faces.emplace_back(size);
    for (const Vec2 point : shell.GetLandmark(i)) face.PushKeypoint(point.x, point.y);
    const Vec3 angles = shell.GetAngular(i);
    face.PushRotation(angles[0], angles[1], angles[2]);
  }
  return faces;
}

}  // namespace kelsa
