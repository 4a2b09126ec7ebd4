/*
 * One run of the service yields both the hair mask and its boxes, and both are published in
 * result_. The boxes are dropped before each run and set again only after it succeeds, so boxes
 * that are present belong to the mask that is shown.
 */
#include "camera/segment/mlseg.h"

#include <fmt/core.h>

#include "engine/gfx/texture.h"
#include "framework/context.h"

namespace kelsa {

void mlseg::InitCnnSeg(int w, int h) {
  if (!context_.host.vision.machinelearning_service) return;
  service_ = makeService(seg_type_, defined::nativeCode(defined::faceSegType::CNNSEG_FULL_HAIR));
  finishInit(service_->Init(w, h), {w, h});
  mask_size_ = IVec2(0);
  result_.texture = std::make_shared<engine::TextureEntity>(
      std::make_shared<engine::TextureStream>(IVec2(32, 1), engine::PixelFormat::L8));
  // An empty list rather than none: nothing has failed yet.
  result_.boxes.emplace();
}

void mlseg::OnResizeView(int w, int h) {
  if (IVec2(w, h) != size_) initialised_ = false;
}

const SegMask& mlseg::Update(const engine::TextureStreamPtr& ts, double /*def*/) {
  if (!shouldRun()) return result_;
  result_.boxes.reset();
  if (!ts) return result_;
  const auto pairs = service_->Run(faces_.GetPixelFacekeypointArray(), ts);
  auto mask = service_->GetMask(ts);
  if (!pairs || !mask) return result_;

  // Must be read before the mask is moved away, and set before readBoxes, which scales by it.
  mask_size_ = mask->size;
  result_.texture->SubstituteTextureBuffer(std::move(mask));
  result_.boxes = readBoxes(*pairs);
  newupd_ = false;
  return result_;
}

RelativePoint mlseg::ToRelativeCoordinates(double x, double y) const {
  return toRelative(PixelPoint(x, y), mask_size_);
}

std::vector<Rect> mlseg::readBoxes(const std::vector<Vec2>& pairs) const {
  if (pairs.size() % 2 != 0) {
    context_.log.ERROR(
        fmt::format("hair box array: {} items, but a box has 2; the last is dropped", pairs.size()));
  }
  std::vector<Rect> boxes;
  // Testing i + 1 drops an odd last item and copes with an empty list: 5 items give the boxes at 0
  // and 2.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const Vec2 corner = pairs[i];
    const Vec2 opposite = corner + pairs[i + 1];
    // Corner (10, 20) with size (30, 40) has its opposite at (40, 60). Pixel y runs down, so min
    // comes from (10, 60) and max from (40, 20).
    boxes.push_back({ToRelativeCoordinates(corner.x, opposite.y).vec(),
                     ToRelativeCoordinates(opposite.x, corner.y).vec()});
  }
  return boxes;
}

}  // namespace kelsa
