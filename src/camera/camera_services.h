#pragma once

#include "camera/render_queue.h"
#include "camera/segment/faceseg.h"
#include "camera/sequence/empty_image.h"
#include "camera/sequence/texture_loader.h"

namespace kelsa {

/// The objects that a camera effect has one of. Its entry object owns them and initialises those it needs;
/// they outlive the video detector.
struct CameraServices {
  explicit CameraServices(Context& context);

  Context& context;
  textureloader loader;
  emptyimage placeholder;
  renderqueue queue;
  faceseg segments;
  /// An upper-body wrapper outside the registry, which the desktop camera detector marks. Null on a platform
  /// that has no detector.
  const std::unique_ptr<Segmenter> cnnseg;
};

}  // namespace kelsa
