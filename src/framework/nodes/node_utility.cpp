/*
 * Builds grid meshes and bare engine nodes that need no wrapper class. Tesslate checks the size
 * once and then fills vertices and indices with separate helpers, which must agree on the
 * row-by-row numbering. Both node factories go through createNode, which adds the components,
 * queues image, material and mesh, and creates the resource last.
 */
#include "framework/nodes/node_utility.h"

#include <stdexcept>
#include <tuple>

#include <fmt/core.h>

#include "engine/model/model_cache.h"

namespace kelsa::NodeUtility {
namespace {

using namespace engine;
using namespace engine::ShaderEntity;

// With this many vertices the highest index is 65535, the largest 16-bit value. A grid of 255 x
// 255 cells has 256 x 256 vertices and just fits.
constexpr std::int64_t kMaxGridVertices = 65536;

VertexStream gridVertices(int splitw, int splith, bool flat, bool flip) {
  VertexStream vertices;
  vertices.SetVertexType(ATTRIBUTE_POSITION, 4);
  vertices.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  vertices.ReserveBuffer((splitw + 1) * (splith + 1));
  for (int row = 0; row <= splith; ++row) {
    for (int column = 0; column <= splitw; ++column) {
      // Runs from 0 to 1 in both directions, with the last row and column included. Column 1 of 4
      // gives a share of 0.25 and a position of -0.5. Neither divisor can be zero, because
      // Tesslate has refused such grids.
      const Vec2 share = Vec2(column, row) / Vec2(splitw, splith);
      const Vec2 point = share * 2.0F - 1.0F;
      vertices.PushVertexData(ATTRIBUTE_POSITION, flat ? Vec3(point.x, 0.0F, point.y) : Vec3(point, 0.0F));
      vertices.PushVertexData(ATTRIBUTE_COORDNATE0, Vec2(share.x, flip ? share.y : 1.0F - share.y));
    }
  }
  return vertices;
}

IndicesStream gridIndices(std::uint32_t splitw, std::uint32_t splith) {
  IndicesStream indices;
  indices.reserve(splitw * splith * 6);
  for (std::uint32_t row = 0; row < splith; ++row) {
    for (std::uint32_t column = 0; column < splitw; ++column) {
      // A row holds splitw + 1 vertices, one more than its cells. With splitw = 2, the cell at row
      // 1, column 0 has bottom 3 and top 6, which gives the triangles 3, 6, 7 and 3, 7, 4.
      const std::uint32_t bottom = row * (splitw + 1) + column;
      const std::uint32_t top = bottom + splitw + 1;
      indices.insert(indices.end(), {bottom, top, top + 1, bottom, top + 1, bottom + 1});
    }
  }
  return indices;
}

BareNode createNode(Context& context, std::optional<RenderObjectMeshMetadate> mesh,
                    const std::string& material, const std::optional<std::string>& image) {
  // The node lives on the heap, so the two component pointers stay valid when the BareNode is
  // moved.
  BareNode bare{std::make_unique<Node>()};
  bare.trans = &bare.node->add<TransformComponent>();
  bare.render = &bare.node->add<RenderComponent>(context.engine);
  if (image) bare.render->PushMetadata(RenderObjectTextureMetadata{TEXTURE_DIFFUSE, {*image}});
  bare.render->PushMetadata(PathMetadata{material});
  // Without a mesh the resource is never created, but the caller still gets a node with both
  // components.
  if (!mesh) return bare;
  bare.render->PushMetadata(std::move(*mesh));
  std::ignore = bare.render->CreateResource();
  return bare;
}

}  // namespace

Grid Tesslate(int splitw, int splith, bool flat, bool flip) {
  // The sums are 64-bit because adding 1 to the largest int would overflow. Passing this check
  // also keeps the int products in the helpers small.
  if (splitw < 1 || splith < 1 ||
      (std::int64_t{splitw} + 1) * (std::int64_t{splith} + 1) > kMaxGridVertices) {
    throw std::invalid_argument(
        fmt::format("a grid of {} x {} cells: it needs at least one cell and at most {} vertices", splitw,
                    splith, kMaxGridVertices));
  }
  return {gridVertices(splitw, splith, flat, flip), gridIndices(splitw, splith)};
}

BareNode CreateQuadNode(Context& context, const std::string& materialpath,
                        const std::optional<std::string>& diffuseimage) {
  return createNode(context, quadMesh(), materialpath, diffuseimage);
}

BareNode CreateMeshNode(Context& context, const std::string& meshpath, const std::string& materialpath,
                        const std::optional<std::string>& diffuseimage) {
  const auto file = context.engine.subsystem<ModelCache>().loadMesh(meshpath);
  return createNode(context, file ? std::optional(meshOf(*file)) : std::nullopt, materialpath, diffuseimage);
}

}  // namespace kelsa::NodeUtility
