#pragma once

#include "engine/gfx/gl_name.h"
#include "engine/gfx/instance_buffer.h"
#include "engine/gfx/vertex_stream.h"

namespace kelsa::engine {

class Program;

enum class RenderMode { RM_POINTS, RM_TRIANGLES, RM_TRIANGLE_STRIP, RM_TRIANGLE_FAN };

/// A static mesh gives up its streams at the upload unless it is told to keep them.
enum class MemoryUse { MU_STATIC, MU_DYNAMIC };

struct RenderObjectMeshMetadate {
  RenderMode mode = RenderMode::RM_TRIANGLES;
  VertexStream vertices;
  std::optional<IndicesStream> indices;  ///< Without them the vertices are drawn in order.
  MemoryUse use = MemoryUse::MU_DYNAMIC;
};

/// The square from -1 to 1: vertex 0 top left, 1 bottom left, 2 top right, 3 bottom right. The top edge has
/// v = 0, or v = 1 with `flip`. `flat` lays it in the x-z plane.
[[nodiscard]] RenderObjectMeshMetadate quadMesh(bool flip = false, bool flat = false);

/// Geometry and its GL buffers. Changes are uploaded when the mesh is next drawn; a mesh with an index beyond
/// its vertices draws nothing.
class Mesh {
 public:
  explicit Mesh(RenderObjectMeshMetadate source);

  [[nodiscard]] RenderMode mode() const { return source_.mode; }
  [[nodiscard]] const VertexStream& vertices() const { return source_.vertices; }
  [[nodiscard]] const std::optional<IndicesStream>& indices() const { return source_.indices; }

  /// Copies the stream's reflush interval when it has one and fits the mesh; else the whole stream.
  void changeVertices(const VertexStream& vertices);

  /// For rewriting the streams in place; the references serve until the next draw.
  [[nodiscard]] VertexStream& editVertices();
  [[nodiscard]] IndicesStream& editIndices();

  /// Around the positions as they are now.
  [[nodiscard]] const Box& bounds() const;

  [[nodiscard]] bool indicesFit() const;

  /// Draws with the program in use. Attributes that the mesh lacks are white for a colour, else (0, 0, 0, 1).
  void draw(GlNames& names, const Program& program, bool keep_source);

  /// With these, a draw shows one copy of the mesh for each record.
  std::optional<InstanceBuffer> instances;

 private:
  struct Uploaded {
    Slot slot;
    int components;
    std::size_t offset;
  };

  void upload(GlNames& names);
  void uploadVertices();
  void releaseSource();
  void pointAttributes(const Program& program) const;

  RenderObjectMeshMetadate source_;
  mutable std::optional<Box> bounds_;
  bool vertices_stale_ = true;
  bool indices_stale_ = true;
  bool indexed_ = false;
  std::size_t vertex_count_ = 0;
  std::size_t index_count_ = 0;
  std::size_t vertices_needed_ = 0;
  std::vector<Uploaded> layout_;
  GlName vertex_buffer_;
  GlName index_buffer_;
};

}  // namespace kelsa::engine
