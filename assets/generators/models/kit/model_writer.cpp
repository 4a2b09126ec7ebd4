/*
 * Turns a ModelFile into glTF and builds the JSON that goes with it. writeGltf fills one
 * tinygltf::Model in a fixed order: joints first, so that a joint's number is also its node's
 * number, then the mesh with its skin, then the animation tracks, which find their nodes by joint
 * number. addAccessor appends the arrays behind these to one shared buffer. Finished bytes, glTF
 * or config, leave through writeFile.
 */
#include "assets/generators/models/kit/model_writer.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <glm/ext/vector_uint4_sized.hpp>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

namespace kelsa::modelling {
namespace {

using namespace engine;

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The flush makes a failed write show in the stream's state here, before the destructor would
  // swallow it.
  if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
    throw std::runtime_error(file.string() + ": cannot write the file");
}

Box boundsOf(const ModelFile& mesh) {
  // Starting from a vertex keeps the origin out of the box; a mesh without vertices makes at()
  // throw.
  Box box{mesh.vertices.at(0).position, mesh.vertices.at(0).position};
  for (const MeshVertex& vertex : mesh.vertices) box = box.merged({vertex.position, vertex.position});
  return box;
}

std::vector<double> listOf(Vec3 v) {
  return {v.x, v.y, v.z};
}

/// Adds an accessor to what `pick` gives for each item.
template <class Item, class Pick = std::identity>
int addAccessor(tinygltf::Model& gltf, int type, const std::vector<Item>& items, Pick pick = {},
                int component_type = TINYGLTF_COMPONENT_TYPE_FLOAT) {
  std::vector<unsigned char>& data = gltf.buffers[0].data;
  tinygltf::BufferView& view = gltf.bufferViews.emplace_back();
  view.buffer = 0;
  // Items here take 4 bytes or a multiple of that, so each view starts on the 4-byte boundary its
  // components need.
  view.byteOffset = data.size();
  for (const Item& item : items) {
    // The size of what `pick` returns sets the bytes per item and has to match `type` and
    // `component_type`: a Vec3 takes 12 bytes, for a VEC3 of floats.
    const auto value = std::invoke(pick, item);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    std::copy_n(bytes, sizeof value, std::back_inserter(data));
  }
  view.byteLength = data.size() - view.byteOffset;

  tinygltf::Accessor& accessor = gltf.accessors.emplace_back();
  accessor.bufferView = static_cast<int>(gltf.bufferViews.size()) - 1;
  accessor.type = type;
  accessor.componentType = component_type;
  accessor.count = items.size();
  // Views and accessors are added only here, one of each, so the view's index is also the
  // accessor's.
  return accessor.bufferView;
}

// A negative parent means the root of the scene; any other must have been added already. The
// returned reference lasts until the next node is added.
tinygltf::Node& addNode(tinygltf::Model& gltf, int parent) {
  (parent < 0 ? gltf.scenes[0].nodes : gltf.nodes[parent].children)
      .push_back(static_cast<int>(gltf.nodes.size()));
  return gltf.nodes.emplace_back();
}

void addJoint(tinygltf::Model& gltf, const JointData& joint) {
  const auto& [position, rotation, scale] = joint.rest;
  tinygltf::Node& node = addNode(gltf, joint.parent);
  node.name = joint.name;
  node.translation = listOf(position);
  node.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  node.scale = listOf(scale);
}

void addSkin(tinygltf::Model& gltf, const ModelFile& model) {
  auto& attributes = gltf.meshes[0].primitives[0].attributes;
  // glTF takes joint numbers only as unsigned bytes or shorts, hence the 16-bit copy.
  attributes["JOINTS_0"] = addAccessor(
      gltf, TINYGLTF_TYPE_VEC4, model.vertices,
      [](const MeshVertex& vertex) { return glm::u16vec4(vertex.bones); },
      TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
  attributes["WEIGHTS_0"] = addAccessor(gltf, TINYGLTF_TYPE_VEC4, model.vertices, &MeshVertex::weights);
  tinygltf::Skin& skin = gltf.skins.emplace_back();
  skin.inverseBindMatrices = addAccessor(gltf, TINYGLTF_TYPE_MAT4, model.bones, &MeshBone::inverse_bind);
  // Keeps the order of the inverse binds; a vertex's bone numbers count along this list, not along
  // the nodes.
  for (const MeshBone& bone : model.bones) skin.joints.push_back(bone.joint);
  // Depends on addMesh having just added the mesh's node.
  gltf.nodes.back().skin = 0;
}

void addMesh(tinygltf::Model& gltf, const ModelFile& model) {
  tinygltf::Primitive& primitive = gltf.meshes.emplace_back().primitives.emplace_back();
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  primitive.attributes["POSITION"] =
      addAccessor(gltf, TINYGLTF_TYPE_VEC3, model.vertices, &MeshVertex::position);
  // glTF demands bounds for positions, and back() is the position accessor only until the next
  // addAccessor.
  gltf.accessors.back().minValues = listOf(boundsOf(model).min);
  gltf.accessors.back().maxValues = listOf(boundsOf(model).max);
  primitive.attributes["NORMAL"] = addAccessor(gltf, TINYGLTF_TYPE_VEC3, model.vertices, &MeshVertex::normal);
  primitive.attributes["TEXCOORD_0"] = addAccessor(gltf, TINYGLTF_TYPE_VEC2, model.vertices, &MeshVertex::uv);
  primitive.indices =
      addAccessor(gltf, TINYGLTF_TYPE_SCALAR, model.indices, {}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
  addNode(gltf, -1).mesh = 0;
  if (!model.bones.empty()) addSkin(gltf, model);
}

void addTrack(tinygltf::Model& gltf, const JointTrack& track) {
  constexpr const char* kPaths[] = {"translation", "rotation", "scale"};
  constexpr const char* kCurves[] = {"STEP", "LINEAR", "CUBICSPLINE"};
  gltf.animations.resize(1);
  tinygltf::AnimationChannel& channel = gltf.animations[0].channels.emplace_back();
  channel.sampler = static_cast<int>(gltf.animations[0].samplers.size());
  channel.target_node = track.joint;
  channel.target_path = kPaths[static_cast<int>(track.property)];

  tinygltf::AnimationSampler& sampler = gltf.animations[0].samplers.emplace_back();
  sampler.interpolation = kCurves[static_cast<int>(track.curve)];
  sampler.input = addAccessor(gltf, TINYGLTF_TYPE_SCALAR, track.times);
  // Front and back are the bounds as long as key times ascend; a track needs at least one key.
  gltf.accessors.back().minValues = {track.times.front()};
  gltf.accessors.back().maxValues = {track.times.back()};
  // Values are held as Vec4; glTF wants translation and scale as VEC3, so the fourth number is
  // dropped.
  sampler.output = track.property == JointTrack::Property::Rotation
                       ? addAccessor(gltf, TINYGLTF_TYPE_VEC4, track.values)
                       : addAccessor(gltf, TINYGLTF_TYPE_VEC3, track.values, [](Vec4 v) { return Vec3(v); });
}

}  // namespace

void writeGltf(const ModelFile& model, const std::filesystem::path& file, GltfForm form) {
  tinygltf::Model gltf;
  gltf.asset.version = "2.0";
  gltf.scenes.resize(1);
  gltf.defaultScene = 0;
  gltf.buffers.resize(1);
  for (const JointData& joint : model.joints) addJoint(gltf, joint);
  if (!model.vertices.empty()) addMesh(gltf, model);
  for (const JointTrack& track : model.tracks) addTrack(gltf, track);
  // A skeleton alone stores no data, and glTF does not allow an empty buffer.
  if (gltf.accessors.empty()) gltf.buffers.clear();

  std::ostringstream bytes;
  tinygltf::TinyGLTF().WriteGltfSceneToStream(&gltf, bytes, false, form == GltfForm::Binary);
  writeFile(file, bytes.str());
}

nlohmann::json meshRecord(const std::string& name, const ModelFile& mesh, const std::string& basecolor) {
  nlohmann::json record;
  record["name"] = name;
  record["boundingbox"] = {{"min", listOf(boundsOf(mesh).min)}, {"max", listOf(boundsOf(mesh).max)}};
  auto& textures = record["material"]["pbrmetallicroughness"] = nlohmann::json::object();
  if (!basecolor.empty()) textures["basecolortexture"]["path"] = basecolor;
  return record;
}

void writeConfig(const nlohmann::json& config, const std::filesystem::path& folder) {
  writeFile(folder / "config.json", config.dump(2) + '\n');
}

}  // namespace kelsa::modelling
