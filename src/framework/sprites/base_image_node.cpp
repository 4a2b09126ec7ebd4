/*
 * Loads an image onto a quad and uses the transform's scale to give the quad the image's size.
 * Loading applies the global scale, SetLocalScale replaces it with the caller's factor, and the
 * first show after the global scale is known applies both, once.
 */
#include "framework/sprites/base_image_node.h"

#include "engine/scene/engine.h"

namespace kelsa {

BaseImageNode::BaseImageNode(Context& context) : QuadNode(context) {
  render->dynamic_batch = true;
  SetCull(false);
}

bool BaseImageNode::CreateResource(const std::string& path, bool flip,
                                   const std::optional<std::string>& material) {
  engine::TexturePtr loaded = context_.engine.graphics.loadTexture({.path = path, .premultiply = true});
  // The texture goes into a local first, so a failed load leaves the previous image and size as
  // they were.
  if (!loaded) return false;
  const bool created =
      QuadNode::CreateResource(material.value_or(context_.basedefine.spritepixelmaterial), flip);
  image = std::move(loaded);
  SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, image);
  // Calls the base directly, since this class's SetLocalScale would record the global scale as the
  // caller's factor. A 200 by 100 image at a global scale of 0.5 gets the scale (100, 50, 0.5).
  TransNode::SetLocalScale(image_size.emplace(image->GetSize(), 1.0F) * globalScale());
  return created;
}

void BaseImageNode::SetLocalScale(Vec3 s) {
  scale_ = s;
  if (image_size) TransNode::SetLocalScale(*image_size * s);
}

void BaseImageNode::SetLocalRotation(std::optional<float> angle) {
  TransNode::SetLocalRotation(NodeUtils::turnAbout({0, 0, 1}, angle));
}

void BaseImageNode::SetLocalPosition(Vec3& pos) {
  pos.z = 0.0F;
  TransNode::SetLocalPosition(pos);
}

void BaseImageNode::SetLocalPosition(const Vec3& pos) {
  TransNode::SetLocalPosition(pos.x, pos.y, 0.0F);
}

void BaseImageNode::SetShow(bool show) {
  if (show && context_.basedefine.globalscale_set && !scale_updated_) {
    // Without an image the request is dropped, and the flag stays false so that a show after
    // loading still corrects the size.
    if (!image_size) return;
    TransNode::SetLocalScale(*image_size * scale_ * globalScale());
    scale_updated_ = true;
  }
  RenderNode::SetShow(show);
}

BaseImageNode::ShowSize BaseImageNode::getShowSize() const {
  const Vec3 size = image_size.value_or(Vec3(0.0F));
  return {context_.basedefine.gScale(size.x), context_.basedefine.gScale(size.y)};
}

}  // namespace kelsa
