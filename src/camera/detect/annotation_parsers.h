#pragma once

#include <string>

#include "camera/detect/actioninfo.h"
#include "camera/detect/faceinfo.h"
#include "engine/core/agent.h"
#include "engine/core/core.h"
#include "host/vision.h"

// Worker services that read the annotation files of docs/camera.md. PaserFile replies once for each line, in
// order. A bad line is a warning, and is replied with the part of it that is whole, so that later lines keep
// their frames; a file that cannot be read is logged and gets no reply.
namespace kelsa {

struct paserservice_action {
  [[nodiscard]] int GetKeyPointCount() const { return host::kFaceKeyPoints; }
  /// Face after face, the actions are the face's own and then its hand's.
  void PaserFile(const engine::Reply<Faces, Actions>& reply, IVec2 videosize,
                 const std::string& fullpath) const;

  const engine::Core& core;
};

struct paserservice_point {
  [[nodiscard]] int GetKeyPointCount() const { return host::kFaceKeyPoints; }
  void PaserFile(const engine::Reply<Faces>& reply, IVec2 videosize, const std::string& fullpath) const;

  const engine::Core& core;
};

struct paserservice_body {
  [[nodiscard]] int GetKeyPointCount() const { return host::kBodyKeyPoints; }
  /// Replies with all of a line's values but the last, unconverted.
  void PaserFile(const engine::Reply<std::vector<double>>& reply, IVec2 videosize,
                 const std::string& fullpath) const;

  const engine::Core& core;
};

}  // namespace kelsa
