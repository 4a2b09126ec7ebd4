/*
 * Copies packed float records into one GL buffer and points vertex attributes at single fields of
 * them.
 */
#include "engine/gfx/instance_buffer.h"

#include <GLES3/gl3.h>

namespace kelsa::engine {

InstanceBuffer::InstanceBuffer(std::vector<Field> layout) : layout_(std::move(layout)) {
  for (const Field& field : layout_) record_size_ += field.components * sizeof(float);
}

void InstanceBuffer::upload(GlNames& names, std::span<const std::byte> records) {
  if (!buffer_) buffer_ = names.create(GlKind::Buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size()), records.data(), GL_DYNAMIC_DRAW);
  // With fields of 3 and 4 floats a record is 28 bytes, so 56 bytes are 2 records.
  count_ = records.size() / record_size_;
}

bool InstanceBuffer::point(Slot slot, unsigned location) const {
  // The fields before the wanted one add up to its offset: after 3 floats it is 12 bytes.
  std::size_t offset = 0;
  for (const Field& field : layout_) {
    if (field.slot == slot) {
      glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, field.components, GL_FLOAT, GL_FALSE,
                            static_cast<GLsizei>(record_size_), reinterpret_cast<void*>(offset));
      // The attribute moves on once per instance instead of once per vertex.
      glVertexAttribDivisor(location, 1);
      return true;
    }
    offset += field.components * sizeof(float);
  }
  return false;
}

}  // namespace kelsa::engine
