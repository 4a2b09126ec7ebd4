/*
 * Keeps a mesh's vertex and index streams on the CPU and brings them into two GL buffers lazily.
 * Edits only mark a stream stale; the next draw uploads it, may then free the CPU copy of a static
 * mesh, points the program's attributes at the buffer and issues the GL draw. Counts and layout
 * are recorded at the upload, so drawing goes on after the streams are gone. Whatever is written
 * through the references of the edit methods must be written before that draw.
 */
#include "engine/gfx/mesh.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/gfx/program.h"

namespace kelsa::engine {
namespace {

using namespace ShaderEntity;

// Indices count from zero, so the highest one plus one is the number of vertices required: 0, 1,
// 2, 2, 1, 3 needs 4. Missing or empty indices need 0, which fits every mesh.
std::size_t verticesNeeded(const std::optional<IndicesStream>& indices) {
  return indices && !indices->empty() ? std::size_t{std::ranges::max(*indices)} + 1 : 0;
}

GLenum toGl(MemoryUse use) {
  return use == MemoryUse::MU_STATIC ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
}

}  // namespace

RenderObjectMeshMetadate quadMesh(bool flip, bool flat) {
  RenderObjectMeshMetadate quad{.indices = IndicesStream{0, 1, 2, 2, 1, 3}};
  quad.vertices.SetVertexType(ATTRIBUTE_POSITION, 3);
  quad.vertices.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  for (const Vec2 corner : {Vec2(-1, 1), Vec2(-1, -1), Vec2(1, 1), Vec2(1, -1)}) {
    quad.vertices.PushVertexData(ATTRIBUTE_POSITION, flat ? Vec3(corner.x, 0, corner.y) : Vec3(corner, 0));
    // Maps -1..1 to 0..1. For the top edge, y = 1, this gives (-1 + 1) * 0.5 = 0, and with `flip`
    // (1 + 1) * 0.5 = 1.
    quad.vertices.PushVertexData(ATTRIBUTE_COORDNATE0,
                                 (Vec2(corner.x, flip ? corner.y : -corner.y) + 1.0F) * 0.5F);
  }
  return quad;
}

Mesh::Mesh(RenderObjectMeshMetadate source) : source_(std::move(source)) {}

void Mesh::changeVertices(const VertexStream& vertices) {
  VertexStream& own = editVertices();
  const auto& interval = vertices.reflushInterval();
  if (!interval || !own.hasLayoutOf(vertices) || own.size() != vertices.size()) {
    own = vertices;
    return;
  }
  // The interval's first vertex counts from one and its end is clamped to the mesh: (3, 5) copies
  // vertices 2, 3 and 4 counted from zero. A first of 0 or 1 starts at the beginning.
  const std::size_t end = std::min(interval->second, own.size());
  const std::size_t begin = std::min(std::max<std::size_t>(interval->first, 1) - 1, end);
  for (const auto& [slot, components, values] : vertices.attributes()) {
    std::copy_n(values.data() + begin * components, (end - begin) * components,
                own.values(slot).data() + begin * components);
  }
}

VertexStream& Mesh::editVertices() {
  vertices_stale_ = true;
  bounds_.reset();
  return source_.vertices;
}

IndicesStream& Mesh::editIndices() {
  indices_stale_ = true;
  if (!source_.indices) source_.indices.emplace();
  return *source_.indices;
}

const Box& Mesh::bounds() const {
  if (!bounds_) bounds_ = source_.vertices.bounds();
  return *bounds_;
}

bool Mesh::indicesFit() const {
  return verticesNeeded(source_.indices) <= source_.vertices.size();
}

void Mesh::draw(GlNames& names, const Program& program, bool keep_source) {
  upload(names);
  // Must follow the upload, which reads the streams that are given up here.
  if (!keep_source && source_.use == MemoryUse::MU_STATIC) releaseSource();
  const auto copies = static_cast<GLsizei>(instances ? instances->count() : 1);
  if (copies == 0 || vertex_count_ == 0 || vertices_needed_ > vertex_count_) return;

  // Indexed by the value of RenderMode, so the order must stay that of its enumerators.
  constexpr GLenum kModes[] = {GL_POINTS, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
  const GLenum mode = kModes[static_cast<int>(source_.mode)];
  pointAttributes(program);
  if (indexed_) {
    glDrawElementsInstanced(mode, static_cast<GLsizei>(index_count_), GL_UNSIGNED_INT, nullptr, copies);
  } else {
    glDrawArraysInstanced(mode, 0, static_cast<GLsizei>(vertex_count_), copies);
  }
  // Enabled arrays and divisors are GL state outside this mesh; left set, they would carry over
  // into the next draw.
  for (const Program::Attribute& attribute : program.attributes()) {
    glDisableVertexAttribArray(attribute.location);
    if (instances) glVertexAttribDivisor(attribute.location, 0);
  }
}

void Mesh::upload(GlNames& names) {
  if (!vertex_buffer_) {
    vertex_buffer_ = names.create(GlKind::Buffer);
    index_buffer_ = names.create(GlKind::Buffer);
  }
  // Bound even when nothing is stale, because the attribute pointers and the indexed draw refer to
  // the bound buffers.
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_.id());
  if (vertices_stale_) uploadVertices();
  if (indices_stale_ && source_.indices) {
    indexed_ = true;
    index_count_ = source_.indices->size();
    vertices_needed_ = verticesNeeded(source_.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index_count_ * sizeof(std::uint32_t)),
                 source_.indices->data(), toGl(source_.use));
  }
  vertices_stale_ = indices_stale_ = false;
}

// Lays the attributes one after another, not interleaved. Four vertices with 3 position and 2
// coordinate floats put 48 bytes at offset 0 and 32 at offset 48, 80 in total.
void Mesh::uploadVertices() {
  vertex_count_ = source_.vertices.size();
  const auto bytesOf = [&](int components) { return vertex_count_ * components * sizeof(float); };
  layout_.clear();
  std::size_t total = 0;
  for (const auto& attribute : source_.vertices.attributes()) {
    layout_.push_back({attribute.slot, attribute.components, total});
    total += bytesOf(attribute.components);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, toGl(source_.use));
  for (const auto& [slot, components, offset] : layout_) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(bytesOf(components)), source_.vertices.values(slot).data());
  }
}

void Mesh::releaseSource() {
  // Computed while the positions still exist; later calls of bounds() answer from this cached box.
  bounds_ = bounds();
  source_.vertices = {};
  source_.indices.reset();
}

void Mesh::pointAttributes(const Program& program) const {
  for (const auto& [slot, location] : program.attributes()) {
    // A slot that the instances supply wins over the mesh's own attribute of that slot.
    if (instances && instances->point(slot, location)) continue;
    const auto found = std::ranges::find(layout_, slot, &Uploaded::slot);
    if (found == layout_.end()) {
      const float fill = slot == ATTRIBUTE_COLOR0 ? 1.0F : 0.0F;
      glVertexAttrib4f(location, fill, fill, fill, 1.0F);
      continue;
    }
    // glVertexAttribPointer records the buffer bound at that moment, so the mesh's own is bound
    // again in case the instances bound another.
    if (instances) glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.id());
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, found->components, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<void*>(found->offset));
  }
}

}  // namespace kelsa::engine
