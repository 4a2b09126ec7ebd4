/*
 * Shows the camera's texture on a quad and splits requested actions in two: hand gestures go to
 * the segmentation registry, the others to the base class. feedSegments passes the frame to the
 * registry, and addHandActions turns the registry's hand array into entries of actions_. A
 * subclass must set size_ before either call, and actions_ before addHandActions.
 */
#include "camera/detect/live_detector.h"

#include <tuple>

#include <fmt/core.h>

namespace kelsa {

using defined::detectType;
using defined::triggerType;

void LiveDetector::SetShow(bool isShow) {
  if (quad_) quad_->SetShow(isShow);
}

void LiveDetector::startQuad() {
  detect_hand_classify_ = false;
  cnnSegMark = false;
  quad_.emplace(context_);
  std::ignore = quad_->CreateResource(defiend::blit_material_path);
  services_.queue.Prev(*quad_);
  // The new quad gets the texture kept from an earlier showTexture, which may have come before
  // there was a quad.
  showTexture(texture_);
}

void LiveDetector::showTexture(engine::TexturePtr texture) {
  texture_ = std::move(texture);
  if (quad_) quad_->SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, texture_);
}

void LiveDetector::activateFiltered(const std::vector<triggerType>& actions, bool log_each) {
  std::vector<triggerType> for_host;
  for (const triggerType action : actions) {
    const int value = static_cast<int>(action);
    // One shared bit is enough to make an action a hand gesture, and it is then left out of
    // for_host.
    const int hand_bits = value & defined::handActionType;
    if (log_each) {
      context_.log.LOG(
          fmt::format("value = {} hand = {} flag = {}", value, defined::handActionType, hand_bits));
    }
    if (hand_bits == 0) {
      for_host.push_back(action);
    } else {
      context_.log.LOG("Hand Detect ON");
      classifyHands(true);
    }
  }
  // An empty request ends here too; the base class is not called with an empty list.
  if (for_host.empty()) {
    context_.log.WARNING("ActiveActions actions filter none callback");
  } else {
    basedetect::ActiveActions(for_host);
  }
}

void LiveDetector::classifyHands(bool on) {
  detect_hand_classify_ = on;
  services_.segments.SetSegMark(detectType::HandClassify, on);
}

void LiveDetector::feedSegments(double def) {
  services_.segments.Initialize(size_->x, size_->y);
  services_.segments.Update(frame_, def);
}

void LiveDetector::addHandActions() {
  // The array is a header item, whose x is the number of hands, then four items a hand: the action
  // in y, a corner, the extent from that corner, and a point.
  constexpr std::size_t kItemsPerHand = 4;
  if (!detect_hand_classify_) return;
  const std::vector<Vec2>* items = services_.segments.GetSegKeypointArray(detectType::HandClassify);
  // A lone header means no hands, and with an empty array the subtraction below would wrap.
  if (!items || items->size() <= 1) return;
  // The division rounds down, so the check multiplies back: 9 items give 2 hands and fit, while 10
  // also give 2 but are not 1 + 2 * 4.
  const std::size_t hands = (items->size() - 1) / kItemsPerHand;
  if (const double announced = items->front().x;
      announced != hands || items->size() != 1 + hands * kItemsPerHand) {
    context_.log.ERROR(fmt::format("Size Not Match handNums={} handData={}", announced, items->size()));
    return;
  }
  // Never shrinks, so actions already stored for further persons stay. Hand k is added to person
  // k.
  actions_->resize(std::max(actions_->size(), hands));
  for (std::size_t k = 0; k < hands; ++k) {
    const auto hand = std::span(*items).subspan(1 + k * kItemsPerHand);
    const Vec2 corner = hand[1];
    const Vec2 opposite = corner + hand[2];
    (*actions_)[k].emplace_back(*size_, defined::toTriggerType(hand[0].y), PixelPoint(hand[3]),
                                PixelRect{corner.x, corner.y, opposite.x, opposite.y});
  }
}

}  // namespace kelsa
