#pragma once

#include "engine/scene/render_component.h"
#include "engine/scene/transform_component.h"
#include "framework/context.h"

namespace kelsa::NodeUtility {

struct Grid {
  engine::VertexStream vertices;
  engine::IndicesStream indices;
};

/// The square from -1 to 1 as `splitw` by `splith` cells, row by row from the bottom. The bottom row has v =
/// 1, or v = 0 with `flip`; `flat` lays the grid in the x-z plane. Throws std::invalid_argument for a grid
/// without cells or with more vertices than 16-bit indices reach.
[[nodiscard]] Grid Tesslate(int splitw, int splith, bool flat, bool flip);

/// An engine node with no wrapper, and its two components.
struct BareNode {
  std::unique_ptr<engine::Node> node;
  engine::RenderComponent* render;
  engine::TransformComponent* trans;
};

[[nodiscard]] BareNode CreateQuadNode(Context& context, const std::string& materialpath,
                                      const std::optional<std::string>& diffuseimage = std::nullopt);

/// A mesh file that does not load gets an error line, and the node draws nothing.
[[nodiscard]] BareNode CreateMeshNode(Context& context, const std::string& meshpath,
                                      const std::string& materialpath,
                                      const std::optional<std::string>& diffuseimage = std::nullopt);

}  // namespace kelsa::NodeUtility
