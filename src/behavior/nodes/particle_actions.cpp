/*
 * Applies visibility, time, parameters and offsets to the particle nodes that a particle scope has
 * put on the blackboard. The plain functions keep nothing between ticks. ParticleParamMusic reads
 * its curve once, at construction, and then maps the current volume through it at every tick.
 * ParticlePositionManipulate adds up the movement of the last matched action, so its result
 * depends on the ticks before.
 */
#include "behavior/nodes/particle_actions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "behavior/nodes/property_forms.h"
#include "framework/soundplayer.h"
#include "framework/utility.h"
#include "models/particles/async_particle_node.h"

namespace kelsa {
namespace {

using dorviknode::ParticleNode;
using AxisNames = std::array<std::string_view, 3>;

constexpr AxisNames kOffsetNames = {"OFFSETX", "OFFSETY", "OFFSETZ"};
constexpr AxisNames kScaleNames = {"SCALEX", "SCALEY", "SCALEZ"};

// The index found fits the vectors' own subscripts: "OFFSETY" gives 1, the y component. A name
// that is not in the list gives none, which lets apply try one list after the other.
std::optional<int> axisOf(std::string_view name, const AxisNames& names) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}

/// Where the last matched action is, and how large; none before the first, or if it has no place.
struct Place {
  Vec2 centre;
  float diagonal;
};

std::optional<Place> activePlace(const arbor::Tick& tick) {
  const std::optional<actioninfo> action = tick.blackboard.get(keys::activetarget);
  if (!action || !action->GetCenter() || !action->GetRect()) return std::nullopt;
  // hypot ignores the sign of its arguments, so the order of the edges does not matter: sides of
  // 0.3 and 0.4 give a diagonal of 0.5.
  const RelativeRect& rect = *action->GetRect();
  return Place{Vec2(action->GetCenter()->vec()),
               static_cast<float>(std::hypot(rect.left - rect.right, rect.top - rect.bottom))};
}

}  // namespace

arbor::Status hideParticles(const ParticleList& particles, arbor::Tick& /*tick*/) {
  for (ParticleNode* node : particles) node->SetShow(false);
  return arbor::SUCCESS;
}

arbor::Status showParticles(const ParticleList& particles, arbor::Tick& /*tick*/) {
  for (ParticleNode* node : particles) node->SetShow(true);
  return arbor::SUCCESS;
}

arbor::Status resetParticles(const ParticleList& particles, arbor::Tick& /*tick*/) {
  for (ParticleNode* node : particles) node->Reset();
  return arbor::SUCCESS;
}

arbor::Status updateParticles(const ParticleList& particles, arbor::Tick& tick) {
  for (ParticleNode* node : particles) node->AsyncUpdate(static_cast<float>(timeStep(tick)));
  return arbor::RUNNING;
}

arbor::Status ParticleParamReset::act(const ParticleList& particles, arbor::Tick& /*tick*/) {
  for (ParticleNode* node : particles) node->SetParamMultipiler(paramname_, 1.0F);
  return arbor::SUCCESS;
}

ParticleParamMusic::ParticleParamMusic(const arbor::NodeArgs& args, Context& context)
    : ParticleAction(args), context_(context), paramname_(properties.text("paramname")) {
  for (const std::string_view key : properties.keys()) {
    // Only the points count, not the names of their keys: every key that contains "curve" adds
    // one, and the sort below puts them in order.
    if (key.find("curve") != key.npos) curves_.push_back(readVec2(properties, key));
  }
  std::ranges::stable_sort(curves_, [](Vec2 a, Vec2 b) { return a.x < b.x; });
}

arbor::Status ParticleParamMusic::act(const ParticleList& particles, arbor::Tick& /*tick*/) {
  // valueAt reads the first and the last point, so it must not be called with an empty curve.
  if (curves_.empty()) return arbor::SUCCESS;
  const float value = valueAt(static_cast<float>(soundplayer::GetVolume(context_)));
  for (ParticleNode* node : particles) apply(*node, value);
  return arbor::SUCCESS;
}

float ParticleParamMusic::valueAt(float volume) const {
  // upper_bound finds the first point strictly above the volume, so below.x <= volume < above->x
  // and the divisor cannot be zero, even where two points share a volume. Between (0, 1) and (10,
  // 3), a volume of 5 gives 2. Outside the curve the nearest end point's value holds.
  const auto above = std::ranges::upper_bound(curves_, volume, {}, [](Vec2 point) { return point.x; });
  if (above == curves_.begin()) return curves_.front().y;
  if (above == curves_.end()) return curves_.back().y;
  const Vec2 below = *std::prev(above);
  return std::lerp(below.y, above->y, (volume - below.x) / (above->x - below.x));
}

void ParticleParamMusic::apply(ParticleNode& node, float value) const {
  // Starting from the node's present values keeps the other two axes as they are when one is
  // replaced.
  Vec3 offset = node.globaloffset;
  Vec3 scale = node.globalscale;
  if (const auto offset_axis = axisOf(paramname_, kOffsetNames)) {
    offset[*offset_axis] = value;
  } else if (const auto scale_axis = axisOf(paramname_, kScaleNames)) {
    scale[*scale_axis] = value;
  } else {
    node.SetParamMultipiler(paramname_, value);
  }
  node.SetGlobalOffset(offset);
  node.SetGlobalScale(scale);
}

ParticlePositionManipulate::ParticlePositionManipulate(const arbor::NodeArgs& args)
    : ParticleAction(args), zoom_(readVec3(properties, "Scale")), range_(readVec3(properties, "Range")) {}

arbor::Status ParticlePositionManipulate::tick(arbor::Tick& tick) {
  // The place is checked ahead of the scope, so without a matched action the node succeeds even
  // where there are no particles. It also ensures that act can dereference the place.
  return activePlace(tick) ? ParticleAction::tick(tick) : arbor::SUCCESS;
}

arbor::Status ParticlePositionManipulate::act(const ParticleList& particles, arbor::Tick& tick) {
  const auto [centre, diagonal] = *activePlace(tick);
  // The first place found becomes the reference, so the first step is zero and the particles do
  // not jump.
  if (!lastpos_) {
    lastpos_ = centre;
    lastdiangle_ = diagonal;
  }
  // Each axis has its own zoom. With an x zoom of 2, a move of 0.1 adds 0.2 to the offset; an x
  // range of 0.15 would then hold it at 0.15. The limited value is what is kept, so a move back
  // takes effect at once instead of first using up the excess.
  const Vec3 moved = globaloffset_ + zoom_ * Vec3(centre - *lastpos_, diagonal - lastdiangle_);
  for (int axis = 0; axis < 3; ++axis) {
    globaloffset_[axis] = math::clamp(moved[axis], -range_[axis], range_[axis]);
  }
  for (ParticleNode* node : particles) node->SetGlobalOffset(globaloffset_);
  // Once the place is stored, another run with the same action, such as the next person's, finds
  // no movement and adds nothing.
  lastpos_ = centre;
  lastdiangle_ = diagonal;
  return arbor::SUCCESS;
}

}  // namespace kelsa
