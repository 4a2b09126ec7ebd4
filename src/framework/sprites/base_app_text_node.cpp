/*
 * Shows text as a picture file rendered by the host. The request's arguments form the key of that
 * file; if it exists and loads, it is shown at once, otherwise the host is asked and the same
 * lambda shows it on arrival.
 */
#include "framework/sprites/base_app_text_node.h"

#include "framework/app_invoker.h"
#include "framework/utility.h"

namespace kelsa {

// The base is built before the member image, so it gets a null node first and takes over the
// image's node in the body.
BaseAppTextNode::BaseAppTextNode(Context& context) : VirtualNode(context, nullptr), image(context) {
  node = image.node;
  image.SetShow(false);
}

void BaseAppTextNode::CreateResource(const std::string& str, double size, Vec4 color, const std::string& font,
                                     double width, int alignment, bool single_line,
                                     std::function<void()> sourceready_cb) {
  // Holds every argument that shapes the rendering; with one left out, two different labels would
  // share a picture.
  const std::vector<std::string> key = {str,
                                        numberText(size),
                                        numberText(color.x),
                                        numberText(color.y),
                                        numberText(color.z),
                                        numberText(color.w),
                                        font,
                                        numberText(width),
                                        numberText(alignment),
                                        single_line ? "true" : "false"};
  HostPicture& picture = picture_.emplace(context_, "text", key);
  // The lambda holds the path and the callback itself, because it may run after this function has
  // returned.
  const auto show = [this, path = picture.path(), ready = std::move(sourceready_cb)] {
    context_.log.debug_log("[app-task] show text %s", path);
    // On failure the image is not shown and the callback does not run.
    if (!image.CreateResource(path)) return false;
    image.SetShow(true);
    if (ready) ready();
    return true;
  };
  // A file that cannot be read counts as missing.
  if (picture.exists() && show()) return;
  if (const auto opid = picture.await(show)) {
    AppInvoker(context_).doTaskRenderTextInApp(*opid, str, width, color, size, font, alignment, single_line,
                                               picture.dest());
  }
}

}  // namespace kelsa
