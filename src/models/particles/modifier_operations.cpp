/*
 * Carries out edits and queries on the modifier of a CPU emitter. The operations reach their
 * target through a chain of private lookups: channel and gradient start from modifier, curve from
 * channel, point from curve, and colorPoint from gradient. Each lookup gives null as soon as a
 * step fails, so an operation needs a single test before it acts. The modifier belongs to the
 * emitter, and the pointers found are used within the call and not kept.
 */
#include "models/particles/modifier_operations.h"

#include <fmt/core.h>

#include "models/particles/words.h"

namespace kelsa::dorviknode::particlenode {

using namespace engine;

void ModifierOperations::SetGravity(Vec3 gravity) {
  // __func__ has to be taken in the operation itself; inside a lookup it would name the lookup in
  // the warning.
  if (auto* found = modifier(__func__)) found->gravity = gravity;
}

void ModifierOperations::AddCurve(Word paramname) {
  if (auto* found = channel(__func__, paramname)) found->addCurve();
}

void ModifierOperations::RemoveCurve(Word paramname) {
  // Drops the curve with all its points. Point operations then do nothing until AddCurve makes a
  // new one.
  if (auto* found = channel(__func__, paramname)) found->curve.reset();
}

void ModifierOperations::AddCurvePoint(Word paramname, Word left_mode, float left_tangent, Word right_mode,
                                       float right_tangent, Vec2 point) {
  // Does not create a curve: without an earlier AddCurve, or a curve from the description, the
  // point is dropped without a log line.
  if (auto* found = curve(__func__, paramname)) {
    found->add({point.x, point.y, toTangent(left_mode, left_tangent), toTangent(right_mode, right_tangent)});
  }
}

void ModifierOperations::RemoveCurvePoint(Word paramname, int index) {
  if (auto* found = curve(__func__, paramname)) found->remove(index);
}

int ModifierOperations::GetCurvePointCount(Word paramname) {
  const auto* found = curve(__func__, paramname);
  // 0 stands both for a curve without points and for no curve at all.
  return found ? found->count() : 0;
}

std::optional<Vec2> ModifierOperations::GetCurvePosition(Word paramname, int index) {
  const auto* found = point(__func__, paramname, index);
  return found ? std::optional(Vec2(found->offset, found->value)) : std::nullopt;
}

void ModifierOperations::SetCurvePointOffset(Word paramname, int index, float offset) {
  // Goes through the curve instead of writing the offset in place, which could break the order of
  // the points. With offsets 0, 0.5 and 1, moving point 0 to 0.7 makes it point 1, so an index
  // held from before may now mean another point.
  if (auto* found = curve(__func__, paramname)) found->move(index, offset);
}

void ModifierOperations::SetCurvePointValue(Word paramname, int index, float value) {
  // The value plays no part in the order, so it can be written directly and the index stays good.
  if (auto* found = point(__func__, paramname, index)) found->value = value;
}

std::optional<TangentMode> ModifierOperations::GetCurveLeftTangentMode(Word paramname, int index) {
  const auto* found = point(__func__, paramname, index);
  return found ? std::optional(found->left.mode) : std::nullopt;
}

std::optional<TangentMode> ModifierOperations::GetCurveRightTangentMode(Word paramname, int index) {
  const auto* found = point(__func__, paramname, index);
  return found ? std::optional(found->right.mode) : std::nullopt;
}

void ModifierOperations::SetCurveLeftTangentMode(Word paramname, int index, Word mode) {
  if (auto* found = point(__func__, paramname, index)) {
    // An unknown word keeps the mode that the point has.
    found->left.mode = toTangentMode(mode).value_or(found->left.mode);
  }
}

void ModifierOperations::SetCurveRightTangentMode(Word paramname, int index, Word mode) {
  if (auto* found = point(__func__, paramname, index)) {
    found->right.mode = toTangentMode(mode).value_or(found->right.mode);
  }
}

std::optional<float> ModifierOperations::GetCurveLeftTangentValue(Word paramname, int index) {
  const auto* found = point(__func__, paramname, index);
  return found ? std::optional(found->left.slope) : std::nullopt;
}

std::optional<float> ModifierOperations::GetCurveRightTangentValue(Word paramname, int index) {
  const auto* found = point(__func__, paramname, index);
  return found ? std::optional(found->right.slope) : std::nullopt;
}

void ModifierOperations::SetCurveLeftTangentValue(Word paramname, int index, float value) {
  if (auto* found = point(__func__, paramname, index)) found->left.slope = value;
}

void ModifierOperations::SetCurveRightTangentValue(Word paramname, int index, float value) {
  if (auto* found = point(__func__, paramname, index)) found->right.slope = value;
}

std::optional<int> ModifierOperations::GetCurvePointIndex(Word paramname, float offset) {
  const auto* found = curve(__func__, paramname);
  // Empty either because there is no curve or because indexAt itself has no answer.
  return found ? found->indexAt(offset) : std::nullopt;
}

std::optional<float> ModifierOperations::Interpolate(Word paramname, float offset) {
  const auto* found = curve(__func__, paramname);
  return found ? std::optional(found->Interpolate(offset)) : std::nullopt;
}

void ModifierOperations::AddColorGradient() {
  if (auto* found = modifier(__func__)) found->addGradient();
}

void ModifierOperations::RemoveColorGradient() {
  if (auto* found = modifier(__func__)) found->gradient.reset();
}

void ModifierOperations::AddColorPoint(float offset, Vec3 color) {
  if (auto* found = gradient(__func__)) found->add({offset, color});
}

void ModifierOperations::RemoveColorPoint(int index) {
  if (auto* found = gradient(__func__)) found->remove(index);
}

int ModifierOperations::GetColorPointCount() {
  const auto* found = gradient(__func__);
  return found ? found->count() : 0;
}

std::optional<Vec3> ModifierOperations::GetColorPoint(int index) {
  const auto* found = colorPoint(__func__, index);
  return found ? std::optional(found->value) : std::nullopt;
}

std::optional<float> ModifierOperations::GetColorOffset(int index) {
  const auto* found = colorPoint(__func__, index);
  return found ? std::optional(found->offset) : std::nullopt;
}

std::optional<Vec3> ModifierOperations::InterpolateColor(float offset) {
  const auto* found = gradient(__func__);
  return found ? std::optional(found->Interpolate(offset)) : std::nullopt;
}

void ModifierOperations::SetRandomBetween(Word paramname, float min, float max) {
  if (auto* found = channel(__func__, paramname)) {
    // The order of the bounds does not matter: 2 and 6, or 6 and 2, give base 4 and randomness 2.
    // The sum is symmetric, and abs keeps the half width from going negative.
    found->base = (min + max) * 0.5F;
    found->randomness = std::abs(max - min) * 0.5F;
  }
}

void ModifierOperations::SetBaseParam(Word paramname, std::optional<float> value) {
  // The lookup runs before the value is tested, so a call without a value still warns when there
  // is no modifier. SetRandomParam and SetParamMultipiler do the same.
  if (auto* found = channel(__func__, paramname); found && value) found->base = *value;
}

float ModifierOperations::GetBaseParam(Word paramname) {
  const auto param = toParam(paramname);
  // Asks the modifier's base function, whereas SetBaseParam writes the field of the channel. The
  // call to modifier serves as the null test and logs the warning. A base of -1 looks the same as
  // no answer.
  return param && modifier(__func__) ? particlemodifier->base(*param) : -1.0F;
}

void ModifierOperations::SetRandomParam(Word paramname, std::optional<float> value) {
  if (auto* found = channel(__func__, paramname); found && value) found->randomness = *value;
}

float ModifierOperations::GetRandomParam(Word paramname) {
  const auto* found = channel(__func__, paramname);
  return found ? found->randomness : 0.0F;
}

void ModifierOperations::SetParamMultipiler(Word paramname, std::optional<float> value) {
  if (auto* found = channel(__func__, paramname); found && value) found->multiplier = *value;
}

void ModifierOperations::ResetParamMultipiler() {
  // Acts on the modifier as a whole, so it takes no parameter name.
  if (auto* found = modifier(__func__)) found->resetMultipliers();
}

void ModifierOperations::warnOfMissing(std::string_view what, const char* operation) {
  // insert reports true only for a name that is new to the set. The set stores views, not copies,
  // so an operation's name must live as long as this object; __func__ and string literals do.
  if (warned_.insert(operation).second) {
    log_.WARNING(fmt::format("ParticleNode: {} does nothing without {}", operation, what));
  }
}

ParticleModifier* ModifierOperations::modifier(const char* operation) {
  if (!particlemodifier) warnOfMissing("the modifier of a CPU emitter", operation);
  return particlemodifier;
}

ParticleModifier::Channel* ModifierOperations::channel(const char* operation, Word paramname) {
  const auto param = toParam(paramname);
  // The word is tested first, so an unknown word gives null without a warning, even when there is
  // no modifier.
  return param && modifier(operation) ? &(*particlemodifier)[*param] : nullptr;
}

Curve* ModifierOperations::curve(const char* operation, Word paramname) {
  auto* found = channel(operation, paramname);
  // Points into the optional, so RemoveCurve or the end of the emitter makes it dangle. A missing
  // curve is not logged.
  return found && found->curve ? &*found->curve : nullptr;
}

CurvePoint* ModifierOperations::point(const char* operation, Word paramname, int index) {
  auto* found = curve(operation, paramname);
  return found ? found->at(index) : nullptr;
}

Gradient* ModifierOperations::gradient(const char* operation) {
  auto* found = modifier(operation);
  // Needs no parameter name, because a modifier has one gradient at most.
  return found && found->gradient ? &*found->gradient : nullptr;
}

ColorPoint* ModifierOperations::colorPoint(const char* operation, int index) {
  auto* found = gradient(operation);
  return found ? found->at(index) : nullptr;
}

}  // namespace kelsa::dorviknode::particlenode
