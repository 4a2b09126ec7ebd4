#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/slot.h"

namespace kelsa::engine {

/// Vertices in memory, one array of floats per attribute. They stay full floats on the way to GL: half floats
/// would visibly bend fine grids and long lines of text.
class VertexStream {
 public:
  struct Attribute {
    Slot slot;
    int components;
    std::vector<float> values;
  };

  /// Declares an attribute of one to four components; declaring it again empties it.
  void SetVertexType(Slot slot, int components);
  void ReserveBuffer(std::size_t vertices);

  /// Appends to one declared attribute; components that it lacks are dropped.
  void PushVertexData(Slot slot, Vec4 value);
  void PushVertexData(Slot slot, Vec3 value) { PushVertexData(slot, Vec4(value, 1.0F)); }
  void PushVertexData(Slot slot, Vec2 value) { PushVertexData(slot, Vec4(value, 0.0F, 1.0F)); }
  void PushVertexData(Slot slot, float value) { PushVertexData(slot, Vec2(value, 0.0F)); }

  /// Throws std::out_of_range for an attribute that was not declared.
  [[nodiscard]] std::size_t GetAttributeIndex(Slot slot) const;

  /// `vertex` counts from 1. Throws std::out_of_range.
  void ChangeVertexDataWithAttributeFast(std::size_t attribute, std::size_t vertex, Vec4 value);

  /// Tells the next ChangeVertexBuffer that only these vertices changed, counted from 1 and inclusive.
  void SetReflushInterval(std::size_t first, std::size_t last) { reflush_ = {first, last}; }
  [[nodiscard]] const std::optional<std::pair<std::size_t, std::size_t>>& reflushInterval() const {
    return reflush_;
  }

  /// The number of vertices that have every attribute.
  [[nodiscard]] std::size_t size() const;

  /// Gives every attribute this many vertices, keeping its memory.
  void resize(std::size_t vertices);

  /// A whole attribute, for filling it in bulk.
  [[nodiscard]] std::vector<float>& values(Slot slot) { return attributes_[GetAttributeIndex(slot)].values; }

  /// `vertex` counts from 0. Components that the attribute lacks come from (0, 0, 0, 1).
  [[nodiscard]] Vec4 get(Slot slot, std::size_t vertex) const;

  [[nodiscard]] const Attribute* find(Slot slot) const;
  [[nodiscard]] std::span<const Attribute> attributes() const { return attributes_; }
  [[nodiscard]] bool hasLayoutOf(const VertexStream& other) const;

  /// The box around the positions.
  [[nodiscard]] Box bounds() const;

 private:
  std::vector<Attribute> attributes_;
  std::optional<std::pair<std::size_t, std::size_t>> reflush_;
};

/// Vertex numbers, from 0.
using IndicesStream = std::vector<std::uint32_t>;

}  // namespace kelsa::engine
