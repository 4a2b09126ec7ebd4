/*
 * Poses shared, read-only skeleton data and turns the pose into quads. bones_ and slots_ run
 * parallel to the bones and slots of the data, so one index serves both. bindPose and apply change
 * the keyed values and then call placeBones, which brings the world matrices up to date; emit only
 * reads the result.
 */
#include "engine/spine/skeleton.h"

#include <algorithm>

namespace kelsa::engine::spine {
namespace {

Affine combine(const Affine& outer, const Affine& inner) {
  return {outer * Vec3(inner[0], 0), outer * Vec3(inner[1], 0), outer * Vec3(inner[2], 1)};
}

}  // namespace

// data_ is declared first because the other members are initialized from it. It also keeps alive
// what skin_ points to.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      skin_(&data_->skins.at(SkeletonData::kDefaultSkin)),
      bones_(data_->bones.size()),
      slots_(data_->slots.size()) {
  bindPose();
}

void Skeleton::bindPose() {
  for (Bone& bone : bones_) bone.keyed = {};
  std::ranges::transform(data_->slots, slots_.begin(), &SlotData::bind);
  placeBones();
}

// Values replace earlier ones instead of adding up, so applying the same time twice changes
// nothing, and the later of two timelines on one channel and target wins.
void Skeleton::apply(const Animation& animation, float time) {
  for (const Timeline& timeline : animation.timelines) {
    const Vec4 value = timeline.sample(time);
    switch (timeline.channel) {
      case Timeline::Channel::Translate:
        bones_[timeline.target].keyed.position = value;
        break;
      case Timeline::Channel::Rotate:
        bones_[timeline.target].keyed.degrees = value.x;
        break;
      case Timeline::Channel::Scale:
        bones_[timeline.target].keyed.scale = value;
        break;
      case Timeline::Channel::Color:
        slots_[timeline.target].color = glm::clamp(value, 0.0F, 1.0F);
        break;
      case Timeline::Channel::Attachment:
        // The index travels as a float. Attachment keys use step easing, which adds zero times the
        // difference, so it comes out whole.
        slots_[timeline.target].attachment = static_cast<int>(value.x);
        break;
    }
  }
  placeBones();
}

bool Skeleton::setSkin(std::string_view name) {
  const auto found = data_->skins.find(name);
  if (found == data_->skins.end()) return false;
  skin_ = &found->second;
  return true;
}

const Bone* Skeleton::findBone(std::string_view name) const {
  const auto found = std::ranges::find(data_->bones, name, &BoneData::name);
  return found == data_->bones.end() ? nullptr : &bones_[found - data_->bones.begin()];
}

const Animation* Skeleton::findAnimation(std::string_view name) const {
  const auto found = data_->animations.find(name);
  return found == data_->animations.end() ? nullptr : &found->second;
}

void Skeleton::emit(std::vector<Quad>& quads) const {
  quads.clear();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SlotPose& slot = slots_[i];
    if (slot.attachment == SlotPose::kNothing || slot.color.a <= 0) continue;
    const auto& attachment = (*skin_)[slot.attachment];
    if (!attachment) continue;
    Quad& quad = quads.emplace_back(Quad{attachment->corners, attachment->uv, slot.color});
    const Affine& world = bones_[data_->slots[i].bone].world;
    for (Vec2& corner : quad.corners) corner = world * Vec3(corner, 1);
  }
}

void Skeleton::placeBones() {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& data = data_->bones[i];
    // The keyed part sits inside the bind, so it acts in the bone's own frame. Parents come
    // earlier in the list and are already placed: a parent at (10, 0) and a local origin of (5, 0)
    // give (15, 0) when nothing is turned or scaled.
    const Affine local = combine(data.bind, bones_[i].keyed.matrix());
    bones_[i].world = data.parent ? combine(bones_[*data.parent].world, local) : local;
  }
}

}  // namespace kelsa::engine::spine
