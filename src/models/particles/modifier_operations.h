#pragma once

#include <optional>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/particles/modifier.h"

namespace kelsa::dorviknode::particlenode {

/// The particle node's operations on the modifier of a CPU emitter. Parameters and tangent modes are named by
/// the words of a description; points count from 0.
///
/// Without a modifier an operation logs a warning, the first time only. Then, as for an unknown word or a
/// curve, gradient or point that does not exist, it changes nothing and has no answer.
class ModifierOperations {
 public:
  using Word = std::string_view;

  void SetGravity(Vec3 gravity);

  /// A curve that exists keeps its points.
  void AddCurve(Word paramname);
  void RemoveCurve(Word paramname);
  /// `point` holds the offset and the value.
  void AddCurvePoint(Word paramname, Word left_mode, float left_tangent, Word right_mode, float right_tangent,
                     Vec2 point);
  void RemoveCurvePoint(Word paramname, int index);
  [[nodiscard]] int GetCurvePointCount(Word paramname);
  [[nodiscard]] std::optional<Vec2> GetCurvePosition(Word paramname, int index);
  /// The points stay in the order of their offsets, so the index may change.
  void SetCurvePointOffset(Word paramname, int index, float offset);
  void SetCurvePointValue(Word paramname, int index, float value);

  [[nodiscard]] std::optional<engine::TangentMode> GetCurveLeftTangentMode(Word paramname, int index);
  [[nodiscard]] std::optional<engine::TangentMode> GetCurveRightTangentMode(Word paramname, int index);
  void SetCurveLeftTangentMode(Word paramname, int index, Word mode);
  void SetCurveRightTangentMode(Word paramname, int index, Word mode);
  [[nodiscard]] std::optional<float> GetCurveLeftTangentValue(Word paramname, int index);
  [[nodiscard]] std::optional<float> GetCurveRightTangentValue(Word paramname, int index);
  void SetCurveLeftTangentValue(Word paramname, int index, float value);
  void SetCurveRightTangentValue(Word paramname, int index, float value);

  /// The last point at or before the offset, or else the first point.
  [[nodiscard]] std::optional<int> GetCurvePointIndex(Word paramname, float offset);
  [[nodiscard]] std::optional<float> Interpolate(Word paramname, float offset);

  /// A gradient that exists keeps its points.
  void AddColorGradient();
  void RemoveColorGradient();
  void AddColorPoint(float offset, Vec3 color);
  void RemoveColorPoint(int index);
  [[nodiscard]] int GetColorPointCount();
  [[nodiscard]] std::optional<Vec3> GetColorPoint(int index);
  [[nodiscard]] std::optional<float> GetColorOffset(int index);
  [[nodiscard]] std::optional<Vec3> InterpolateColor(float offset);

  /// Sets the base to the middle of the range and the randomness to half its width.
  void SetRandomBetween(Word paramname, float min, float max);
  void SetBaseParam(Word paramname, std::optional<float> value);
  /// -1 when there is no answer.
  [[nodiscard]] float GetBaseParam(Word paramname);
  void SetRandomParam(Word paramname, std::optional<float> value);
  /// 0 when there is no answer.
  [[nodiscard]] float GetRandomParam(Word paramname);
  void SetParamMultipiler(Word paramname, std::optional<float> value);
  void ResetParamMultipiler();

  engine::ParticleModifier* particlemodifier = nullptr;  ///< Null unless the emitter is a CPU one.

 protected:
  explicit ModifierOperations(Log& log) : log_(log) {}
  ~ModifierOperations() = default;

  /// Once for each operation, because behaviour trees call them in every frame.
  void warnOfMissing(std::string_view what, const char* operation);

 private:
  // Each is null when the thing is missing.
  engine::ParticleModifier* modifier(const char* operation);
  engine::ParticleModifier::Channel* channel(const char* operation, Word paramname);
  engine::Curve* curve(const char* operation, Word paramname);
  engine::CurvePoint* point(const char* operation, Word paramname, int index);
  engine::Gradient* gradient(const char* operation);
  engine::ColorPoint* colorPoint(const char* operation, int index);

  Log& log_;
  std::set<std::string_view> warned_;
};

}  // namespace kelsa::dorviknode::particlenode
