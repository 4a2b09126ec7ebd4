/*
 * Loads a skeleton through the engine's SkeletonCache and keeps a render mesh in step with its
 * pose. CreateResource has to succeed before animations have anything to move. After that,
 * UpdateAnimation, BindPose and SetSkin change the pose or skin and rebuild the whole mesh through
 * writeMesh, which does nothing while there is no skeleton. Queueing or clearing animations does
 * not touch the mesh.
 */
#include "engine/spine/spine_component.h"

#include <utility>

#include <fmt/core.h>

#include "engine/core/cache.h"
#include "engine/core/resource_error.h"
#include "engine/scene/engine.h"
#include "engine/scene/render_component.h"

namespace kelsa::engine::spine {
namespace {

using namespace ShaderEntity;

class SkeletonCache : public Subsystem {
 public:
  explicit SkeletonCache(Engine& engine) : files_(engine.files) {}

  std::shared_ptr<const SkeletonData> load(const std::string& atlas, const std::string& skel) {
    // Both paths form the key, because the atlas's sizes and texture coordinates are worked into
    // the skeleton data: the same skeleton with another atlas is another entry.
    return findOrMake(loaded_, {atlas, skel}, [&] {
      const Atlas regions = Atlas::parse(read(atlas), atlas);
      return std::make_shared<const SkeletonData>(SkeletonData::parse(read(skel), skel, regions));
    });
  }

  void collect() override { dropUnheld(loaded_); }

 private:
  [[nodiscard]] std::string read(const std::string& path) const {
    auto text = files_.ReadFile(path);
    if (!text) throw ResourceError(fmt::format("{}: cannot be read", path));
    return std::move(*text);
  }

  const FileSystem& files_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const SkeletonData>> loaded_;
};

RenderObjectMeshMetadate emptyMesh() {
  // The layout must match what writeMesh pushes for each vertex: two components of position, two
  // of texture coordinates and four of colour.
  RenderObjectMeshMetadate mesh{.indices = IndicesStream{}};
  mesh.vertices.SetVertexType(ATTRIBUTE_POSITION, 2);
  mesh.vertices.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  mesh.vertices.SetVertexType(ATTRIBUTE_COLOR0, 4);
  return mesh;
}

}  // namespace

bool SpineComponent::CreateResource() {
  // Emptied before anything can fail, so another attempt needs both paths pushed again.
  const std::vector<std::string> files = std::exchange(pushed_, {});
  std::shared_ptr<const SkeletonData> data;
  try {
    if (files.size() != 2) throw ResourceError("a skeleton needs two files: its atlas, then its bones");
    data = engine_.subsystem<SkeletonCache>().load(files[0], files[1]);
  } catch (const ResourceError& error) {
    engine_.log.ERROR(error.what());
    render_.discardPushed();
    return false;
  }
  // Sheets are drawn finer than most screens show them, and shrink further in stacks.
  const Sampling mipmapped{.filter = TextureFilter::TF_LINEAR_MIPMAP_LINEAR};
  render_.PushMetadata(RenderObjectTextureMetadata{TEXTURE_DIFFUSE, {data->image, mipmapped, true}});
  render_.PushMetadata(emptyMesh());
  if (!render_.CreateResource()) return false;

  file_ = files[1];
  // Must come before emplace: the entries point into data that the old skeleton may be the last to
  // hold.
  queue_.clear();
  skeleton_.emplace(std::move(data));
  writeMesh();
  return true;
}

void SpineComponent::PushAnimation(std::string_view name, bool loop, float delay) {
  const Animation* animation = skeleton_ ? skeleton_->findAnimation(name) : nullptr;
  if (skeleton_ && !animation) engine_.log.ERROR(fmt::format("{}: has no animation \"{}\"", file_, name));
  queue_.push(animation, loop, delay);
}

Status SpineComponent::UpdateAnimation(float dt) {
  // A null skeleton is not dereferenced: without one, PushAnimation queues null animations only,
  // and advance touches the skeleton only for an entry that has an animation.
  const Status status =
      queue_.advance(dt, skeleton_ ? &*skeleton_ : nullptr, static_cast<float>(engine_.action_accuracy));
  if (status != Status::SP_ANIMATION_NONE) writeMesh();
  return status;
}

void SpineComponent::BindPose() {
  if (skeleton_) skeleton_->bindPose();
  writeMesh();
}

bool SpineComponent::SetSkin(std::string_view name) {
  if (!skeleton_ || !skeleton_->setSkin(name)) return false;
  writeMesh();
  return true;
}

const Bone* SpineComponent::FindBone(std::string_view name) const {
  return skeleton_ ? skeleton_->findBone(name) : nullptr;
}

void SpineComponent::writeMesh() {
  if (!skeleton_) return;
  skeleton_->emit(quads_);
  VertexStream& vertices = render_.mesh()->editVertices();
  IndicesStream& indices = render_.mesh()->editIndices();
  vertices.resize(0);
  indices.clear();
  std::uint32_t first = 0;
  for (const auto& [corners, uv, color] : quads_) {
    // Corners run top left, bottom left, top right, bottom right, so a quad becomes the triangles
    // 0 1 2 and 2 1 3. The second quad starts at 4 and gives 4 5 6 and 6 5 7.
    for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(first + corner);
    first += corners.size();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      vertices.PushVertexData(ATTRIBUTE_POSITION, corners[i]);
      // In the texture coordinates, bit 1 of the corner's number picks right over left and bit 0
      // bottom over top: corner 2, the top right one, takes max.x and min.y.
      vertices.PushVertexData(ATTRIBUTE_COORDNATE0,
                              Vec2(i & 2 ? uv.max.x : uv.min.x, i & 1 ? uv.max.y : uv.min.y));
      // Premultiplied here: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
      vertices.PushVertexData(ATTRIBUTE_COLOR0, Vec4(Vec3(color) * color.a, color.a));
    }
  }
}

}  // namespace kelsa::engine::spine
