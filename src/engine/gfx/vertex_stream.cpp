/*
 * Keeps vertices as one float array per attribute, each filled on its own, so the arrays can
 * differ in length while a mesh is being built. An attribute has to be declared before it is
 * pushed to or read by slot; both look it up through GetAttributeIndex, which throws when it is
 * absent. Whole vertices are counted by the shortest array, and bounds relies on that count to
 * read only complete ones.
 */
#include "engine/gfx/vertex_stream.h"

#include <algorithm>
#include <stdexcept>

namespace kelsa::engine {

void VertexStream::SetVertexType(Slot slot, int components) {
  if (components < 1 || components > 4)
    throw std::out_of_range("a vertex attribute has one to four components");
  // A new slot goes to the end and a known one keeps its place, so indices already handed out by
  // GetAttributeIndex stay right.
  if (!find(slot)) attributes_.push_back({slot});
  attributes_[GetAttributeIndex(slot)] = {slot, components};
}

void VertexStream::ReserveBuffer(std::size_t vertices) {
  for (Attribute& attribute : attributes_) attribute.values.reserve(vertices * attribute.components);
}

void VertexStream::PushVertexData(Slot slot, Vec4 value) {
  Attribute& attribute = attributes_[GetAttributeIndex(slot)];
  for (int i = 0; i < attribute.components; ++i) attribute.values.push_back(value[i]);
}

std::size_t VertexStream::GetAttributeIndex(Slot slot) const {
  const Attribute* attribute = find(slot);
  if (!attribute) throw std::out_of_range("the vertex stream has no such attribute");
  return attribute - attributes_.data();
}

void VertexStream::ChangeVertexDataWithAttributeFast(std::size_t attribute, std::size_t vertex, Vec4 value) {
  Attribute& changed = attributes_.at(attribute);
  // With three components, vertex 2 starts at (2 - 1) * 3 = 3. Vertex 0 wraps round to a huge
  // offset, which at() rejects.
  for (int i = 0; i < changed.components; ++i)
    changed.values.at((vertex - 1) * changed.components + i) = value[i];
}

std::size_t VertexStream::size() const {
  // The largest value lets the first attribute set the minimum; without attributes the loop would
  // leave it standing, hence the 0.
  std::size_t count = attributes_.empty() ? 0 : SIZE_MAX;
  // Twelve floats of three components and six of two give min(4, 3) = 3 vertices.
  for (const Attribute& attribute : attributes_)
    count = std::min(count, attribute.values.size() / attribute.components);
  return count;
}

void VertexStream::resize(std::size_t vertices) {
  for (Attribute& attribute : attributes_) attribute.values.resize(vertices * attribute.components);
}

Vec4 VertexStream::get(Slot slot, std::size_t vertex) const {
  const Attribute& attribute = attributes_[GetAttributeIndex(slot)];
  Vec4 value(0.0F, 0.0F, 0.0F, 1.0F);
  for (int i = 0; i < attribute.components; ++i)
    value[i] = attribute.values.at(vertex * attribute.components + i);
  return value;
}

const VertexStream::Attribute* VertexStream::find(Slot slot) const {
  const auto found = std::ranges::find(attributes_, slot, &Attribute::slot);
  return found == attributes_.end() ? nullptr : &*found;
}

bool VertexStream::hasLayoutOf(const VertexStream& other) const {
  return std::ranges::equal(attributes_, other.attributes_, [](const Attribute& a, const Attribute& b) {
    return a.slot == b.slot && a.components == b.components;
  });
}

Box VertexStream::bounds() const {
  const std::size_t count = find(ShaderEntity::ATTRIBUTE_POSITION) ? size() : 0;
  Box box;
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3 position = get(ShaderEntity::ATTRIBUTE_POSITION, i);
    // The first position starts the box, so the default box never becomes part of the result.
    box = i == 0 ? Box{position, position} : box.merged({position, position});
  }
  return box;
}

}  // namespace kelsa::engine
