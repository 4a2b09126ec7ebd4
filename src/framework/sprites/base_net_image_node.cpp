/*
 * Shows an earlier download if its file loads, and otherwise an optional local image while the
 * host fetches the picture. The download arrives as a whole new image node that replaces the
 * current one. The wrapper therefore keeps position, layer, scale and visibility itself and
 * applies them to the newcomer.
 */
#include "framework/sprites/base_net_image_node.h"

#include <tuple>

#include "framework/app_invoker.h"
#include "framework/utility.h"

namespace kelsa {

BaseNetImageNode::BaseNetImageNode(Context& context) : TransNode(context) {
  adopt(std::make_unique<BaseImageNode>(context));
  image->SetShow(false);
}

void BaseNetImageNode::CreateResource(const std::string& defaultimg, const std::string& url, double size,
                                      double radius, VirtualNode* rootnode) {
  const std::vector<std::string> key = {defaultimg, url, numberText(size), numberText(radius)};
  HostPicture& picture = picture_.emplace(context_, "avatar", key);
  // A file that cannot be read counts as missing.
  if (picture.exists() && image->CreateResource(picture.path())) return;
  // Before the task is sent, since a host may answer inside the send.
  if (!defaultimg.empty()) std::ignore = image->CreateResource(defaultimg);
  // Weak, so that a pending download does not keep the root node alive; if it has gone by then,
  // the picture is shown without being attached.
  const std::weak_ptr parent = rootnode ? rootnode->node : nullptr;
  const auto opid =
      picture.await([this, path = picture.path(), parent] { showDownload(path, parent.lock().get()); });
  if (opid) AppInvoker(context_).doTaskDownloadImg(*opid, url, size, radius, picture.dest());
}

void BaseNetImageNode::SetLocalPosition(Vec3& pos) {
  pos.z = 0.0F;
  TransNode::SetLocalPosition(pos);
}

void BaseNetImageNode::SetLocalPosition(const Vec3& pos) {
  TransNode::SetLocalPosition(pos.x, pos.y, 0.0F);
}

// The wrapper must follow the new image's node and transform together, because trans points to a
// component of the engine node.
void BaseNetImageNode::adopt(std::unique_ptr<BaseImageNode> fresh) {
  image = std::move(fresh);
  node = image->node;
  trans = image->trans;
  // They went with the old engine node.
  rigid = nullptr;
  spring = nullptr;
}

void BaseNetImageNode::showDownload(const std::string& path, engine::Node* parent) {
  context_.log.debug_log("[app-task] show image %s", path);
  auto fresh = std::make_unique<BaseImageNode>(context_);
  // A download that does not load leaves the current image in place.
  if (!fresh->CreateResource(path)) return;
  adopt(std::move(fresh));
  if (parent) parent->AttachNode(*node);
  image->SetLocalPosition(position);
  if (layer_) image->SetLayer(*layer_);
  image->SetLocalScale(scale_);
  // Comes after the scale, because a first show may add the global scale to it: an image 100 wide
  // with a factor of 2 and a global scale of 0.5 ends up 100 wide.
  image->SetShow(cur_show_);
}

}  // namespace kelsa
