/*
 * Animates one chessman as a small state machine around activity_. The public calls choose a stage
 * and start its animation; Update then advances what that stage needs and falls back to idle when
 * a move lands or a hit or cry has played out. Body and ring hang from one root node, which
 * carries them along, while the shadows are separate and are placed, updated and rescaled on their
 * own. Lengths are kept in board space, so a change of the stage's scale has to go through
 * rescale.
 */
#include "ludo/view/animation_chessman.h"

#include <fmt/core.h>

#include "engine/scene/bind_rect_component.h"
#include "engine/scene/render_component.h"
#include "framework/context.h"
#include "framework/nodes/trans_node.h"
#include "framework/sprites/base_spine_node.h"
#include "ludo/view/seat_layout.h"
#include "ludo/view/shadow_point.h"

namespace kelsa::ludo {
namespace {

constexpr int kShadowCount = 10;
constexpr Vec2 kRingOffset{1.28F, 0};
// In design pixels.
constexpr Vec2 kBodyOffset{1.2F, -6};
constexpr Rect kTouchRect{{-25, -22.5F}, {25, 42.5F}};

}  // namespace

AnimationChessman::AnimationChessman(Stage stage, int seat, int index, std::optional<playercolor> color,
                                     std::string_view chessSkin)
    : playerindex(seat),
      chessid(index),
      stage_(stage),
      root_(std::make_unique<dorviknode::TransNode>(stage.context())),
      ring_(stage.skeleton(LudoDefined::select, L_RING, kRingOffset)),
      touch_(&root_->node->add<engine::BindRectComponent>(
          Rect{kTouchRect.min * stage.scale(), kTouchRect.max * stage.scale()})) {
  const playercolor own_color = color.value_or(static_cast<playercolor>(indexOf(seat) + 1));
  loadBody(own_color, chessSkin);
  root_->AttachNode(*body_);
  root_->AttachNode(*ring_);
  shadows_.reserve(kShadowCount);
  for (int i = 0; i < kShadowCount; ++i) shadows_.emplace_back(stage, own_color);
  // The stage is still idle here, so this also gives the body its first layer.
  SetPosition({-1000, 0});
}

AnimationChessman::~AnimationChessman() = default;

auto AnimationChessman::useChessSkin(std::string_view chessSkin) const -> std::optional<ByColor<SkinFiles>> {
  if (chessSkin.empty()) return std::nullopt;
  const engine::FileSystem& files = stage_.context().core.files;
  // The name comes from the server.
  if (!engine::FileSystem::isResource(chessSkin)) {
    stage_.log().debug_log("\"chessSkin\" %s lies outside the game's folders", chessSkin);
    return std::nullopt;
  }
  ByColor<SkinFiles> skin;
  auto next = skin.items.begin();
  // The files are filled in by position, so this order has to match the order of the items in
  // ByColor.
  for (const char* color : {"green", "yellow", "red", "blue"}) {
    // A prefix ending in "skins/" gives "skins/chess/red/chess_red" for red. No slash is added, so
    // the prefix has to bring its own.
    const std::string stem = fmt::format("{0}chess/{1}/chess_{1}", chessSkin, color);
    *next = {stem + ".atlas", stem + ".skel"};
    if (!files.isFileExist(next->atlas) || !files.isFileExist(next->skel)) return std::nullopt;
    ++next;
  }
  return skin;
}

void AnimationChessman::loadBody(playercolor color, std::string_view chessSkin) {
  const Vec2 offset = kBodyOffset * stage_.scale();
  if (const auto skin = useChessSkin(chessSkin)) {
    body_ = stage_.skeleton({(*skin)[color].atlas, (*skin)[color].skel}, L_PLAYER, offset);
  }
  // A skin that does not load must not leave the chessman invisible.
  if (!body_ || !body_->render->mesh())
    body_ = stage_.skeleton(LudoDefined::move_chess[color], L_PLAYER, offset);
}

bool AnimationChessman::Update(double timespan) {
  if (activity_ == CM_SELECT) {
    ring_->UpdateAnimation(timespan);
  } else if (activity_ == CM_MOVEING) {
    step(timespan);
  } else if (activity_ != CM_IDLE && advanceToEnd(*body_, timespan)) {
    restBody();
    activity_ = CM_IDLE;
  }
  // Shadows advance in every stage, because the one left by a landing plays on while the chessman
  // is already idle.
  for (ShadowPoint& shadow : shadows_) shadow.Update(timespan);
  // A selected chessman is not idle, so the result stays false until another call ends the
  // selection.
  return activity_ == CM_IDLE;
}

void AnimationChessman::ReadySelect() {
  activity_ = CM_SELECT;
  ring_->startAnimation("1", true);
}

void AnimationChessman::SilentSelect() {
  restBody();
  activity_ = CM_IDLE;
  ring_->SetShow(false);
}

void AnimationChessman::SetPosition(Vec2 p) {
  position_ = p;
  root_->SetLocalPosition(Vec3(p, 0));
  // Lower chessmen stand in front. A moving one keeps its depth, so that it does not flicker through others.
  if (activity_ != CM_MOVEING) body_->SetLayerFix(Vec3(p, 0), scale_);
}

void AnimationChessman::MovePosition(Vec2 p) {
  playBody("move", true);
  startMove(p);
}

void AnimationChessman::MovePositionBack(Vec2 p) {
  // While this is false, step moves the root without advancing the body's animation; land turns it
  // on again.
  playsequence_ = false;
  startMove(p);
}

void AnimationChessman::Hit(bool Reversal) {
  // Not looped, because Update waits for the end of the animation before it returns to idle.
  playBody(Reversal ? "hit_right" : "hit_left", false);
  activity_ = CM_HIT;
}

void AnimationChessman::cry() {
  playBody("emoji", false);
  activity_ = CM_CRY;
}

bool AnimationChessman::isSelected(Vec2 pt) const {
  return touch_->Intersect(pt);
}

void AnimationChessman::setShow(bool isShow) {
  body_->SetShow(isShow);
}

bool AnimationChessman::isShown() const {
  return body_->isshow;
}

float AnimationChessman::depth() const {
  return body_->render->layerDepth().value_or(0);
}

void AnimationChessman::setScale(float s) {
  // Kept because SetPosition needs it for the body's layer.
  scale_ = s;
  root_->SetLocalScale(Vec3(s, s, 1));
}

void AnimationChessman::rescale(float ratio) {
  touch_->setRect({touch_->rect().min * ratio, touch_->rect().max * ratio});
  ludo::rescale(*body_, ratio);
  // The ring's offset does not follow the scale.
  ludo::rescale(*ring_, ratio, false);
  for (ShadowPoint& shadow : shadows_) shadow.rescale(ratio);
  // Speed and target grow with the board, so a move under way takes as long as before and ends on
  // the same cell: at ratio 0.5 a speed of 128 becomes 64. The direction has unit length and needs
  // no change.
  speed_ *= ratio;
  target_ *= ratio;
  SetPosition(position_ * ratio);
}

void AnimationChessman::restBody() {
  body_->ClearAnimation();
  body_->BindPose();
}

void AnimationChessman::playBody(std::string_view animation, bool loop) {
  restBody();
  body_->PushAnimation(animation, loop, 0);
}

void AnimationChessman::startMove(Vec2 target) {
  const float distance = glm::distance(position_, target);
  target_ = target;
  // A move to the present position gets a zero direction. This avoids a division by zero and makes
  // step land at once.
  direction_ = distance > 0 ? (target - position_) / distance : Vec2{};
  activity_ = CM_MOVEING;
  setScale(1);
}

void AnimationChessman::step(double timespan) {
  const Vec2 next = position_ + direction_ * static_cast<float>(speed_ * timespan);
  // The dot product turns negative once the next position lies past the target: with 3 units left
  // and a step of 5 it is -2. The chessman then lands exactly on the target instead of
  // overshooting.
  if (direction_ == Vec2{} || glm::dot(target_ - next, direction_) < 0) return land();
  SetPosition(next);
  if (playsequence_) body_->UpdateAnimation(timespan);
}

void AnimationChessman::land() {
  // Must come before SetPosition, which leaves the body's depth alone during a move; here the
  // depth catches up with the new place.
  activity_ = CM_IDLE;
  playsequence_ = true;
  SetPosition(target_);
  restBody();
  shadows_[next_shadow_].Active(target_);
  // The shadows are used in turn, so the eleventh landing takes the first one again.
  next_shadow_ = (next_shadow_ + 1) % shadows_.size();
}

}  // namespace kelsa::ludo
