#include "camera/camera_services.h"

#include "camera/segment/wrappers.h"
#include "framework/context.h"

namespace kelsa {

CameraServices::CameraServices(Context& context)
    : context(context),
      loader(context.core),
      queue(context),
      segments(context),
      cnnseg(context.core.platform == Platform::Other ? nullptr : std::make_unique<facecnnseg>(context)) {}

}  // namespace kelsa
