#pragma once

#include <span>
#include <vector>

#include "engine/gfx/gl_name.h"
#include "engine/gfx/slot.h"

namespace kelsa::engine {

/// Records of floats, one for each copy of a mesh that a single call draws.
class InstanceBuffer {
 public:
  struct Field {
    Slot slot;
    int components;
  };

  /// The fields in the order in which a record holds them, without gaps.
  explicit InstanceBuffer(std::vector<Field> layout);

  /// Replaces all records. The context must be current.
  void upload(GlNames& names, std::span<const std::byte> records);
  [[nodiscard]] std::size_t count() const { return count_; }

  /// Feeds an attribute of the next draw from the field of that slot. False when there is no such field.
  bool point(Slot slot, unsigned location) const;

 private:
  std::vector<Field> layout_;
  std::size_t record_size_ = 0;
  std::size_t count_ = 0;
  GlName buffer_;
};

}  // namespace kelsa::engine
