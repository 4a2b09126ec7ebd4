/*
 * Loads model files through a map of shared pointers and turns their contents into mesh data for
 * rendering. Both loading methods log a failure and return null, so callers get no ResourceError.
 * loadMesh builds on load and adds the demand for triangles, which a file read for its skeleton or
 * animation need not meet.
 */
#include "engine/model/model_cache.h"

#include <fmt/core.h>

#include "engine/core/cache.h"
#include "engine/core/resource_error.h"

namespace kelsa::engine {

ModelFilePtr ModelCache::load(const std::string& path) {
  try {
    return findOrMake(files_, path,
                      [&] { return std::make_shared<ModelFile>(readModelFile(engine_.files, path)); });
  } catch (const ResourceError& error) {
    engine_.log.ERROR(error.what());
    return nullptr;
  }
}

ModelFilePtr ModelCache::loadMesh(const std::string& path) {
  ModelFilePtr file = load(path);
  if (!file || !file->indices.empty()) return file;
  const char* instead = file->has_points && file->has_lines ? "points and lines"
                        : file->has_points                  ? "points"
                        : file->has_lines                   ? "lines"
                                                            : nullptr;
  // A file with lines alone is reported as "has no triangles, only lines, which are not drawn";
  // with neither kind the second half is left out.
  engine_.log.ERROR(path + ": has no triangles" +
                    (instead ? fmt::format(", only {}, which are not drawn", instead) : ""));
  return nullptr;
}

void ModelCache::collect() {
  dropUnheld(files_);
}

RenderObjectMeshMetadate meshOf(const ModelFile& file, MemoryUse use) {
  using namespace ShaderEntity;
  RenderObjectMeshMetadate mesh{.indices = file.indices, .use = use};
  VertexStream& stream = mesh.vertices;
  // These counts must agree with what the loop pushes: bones, for one, are four integers pushed as
  // four floats.
  stream.SetVertexType(ATTRIBUTE_POSITION, 3);
  stream.SetVertexType(ATTRIBUTE_NORMAL, 3);
  stream.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  stream.SetVertexType(ATTRIBUTE_BONES, 4);
  stream.SetVertexType(ATTRIBUTE_WEIGHTS, 4);
  stream.ReserveBuffer(file.vertices.size());
  for (const MeshVertex& vertex : file.vertices) {
    stream.PushVertexData(ATTRIBUTE_POSITION, vertex.position);
    stream.PushVertexData(ATTRIBUTE_NORMAL, vertex.normal);
    stream.PushVertexData(ATTRIBUTE_COORDNATE0, vertex.uv);
    stream.PushVertexData(ATTRIBUTE_BONES, Vec4(vertex.bones));
    stream.PushVertexData(ATTRIBUTE_WEIGHTS, vertex.weights);
  }
  return mesh;
}

}  // namespace kelsa::engine
