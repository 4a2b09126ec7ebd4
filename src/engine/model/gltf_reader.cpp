// The library parses a file but checks hardly any of its indices and lengths, so all of them are checked
// here.

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <set>
#include <utility>

#include <fmt/core.h>
#include <tiny_gltf.h>

#include "engine/core/file_system.h"
#include "engine/core/resource_error.h"
#include "engine/model/model_file.h"

namespace kelsa::engine {
namespace {

using Gltf = tinygltf::Model;

// Also the last whole number up to which a float is exact.
constexpr std::size_t kMaxElements = 1 << 24;

void require(bool holds, std::string_view complaint) {
  if (!holds) throw ResourceError(std::string(complaint));
}

template <class T>
const T& item(const std::vector<T>& list, int index, std::string_view what) {
  if (index < 0 || std::cmp_greater_equal(index, list.size())) {
    throw ResourceError(fmt::format("{} {} is out of range", what, index));
  }
  return list[index];
}

tinygltf::FsCallbacks callbacksFor(const FileSystem& files) {
  return {
      [](const std::string& path, void* user) { return static_cast<FileSystem*>(user)->isFileExist(path); },
      [](const std::string& path, void*) { return path; },
      [](std::vector<unsigned char>* out, std::string*, const std::string& path, void* user) {
        const auto bytes = static_cast<FileSystem*>(user)->ReadFile(path);
        if (bytes) out->assign(bytes->begin(), bytes->end());
        return bytes.has_value();
      },
      nullptr, const_cast<FileSystem*>(&files)};
}

Gltf parse(const FileSystem& files, const std::string& path) {
  auto bytes = files.ReadFile(path);
  require(bytes && bytes->size() <= std::numeric_limits<unsigned>::max(), "cannot read the file");
  const auto size = static_cast<unsigned>(bytes->size());
  bytes->append(8, '\0');  // The library's check of the binary chunk forgets the chunk's own header.

  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks(callbacksFor(files));
  loader.SetImageLoader([](auto...) { return true; },
                        nullptr);  // The model's configuration names the textures.
  const std::string folder = path.substr(0, path.find_last_of("/:") + 1);
  Gltf gltf;
  std::string error;
  std::string warning;
  const bool parsed =
      bytes->starts_with("glTF")
          ? loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                        reinterpret_cast<const unsigned char*>(bytes->data()), size, folder)
          : loader.LoadASCIIFromString(&gltf, &error, &warning, bytes->data(), size, folder);
  require(parsed, "not a whole glTF file: " + error.substr(0, error.find('\n')));
  return gltf;
}

template <class T>
float numberAt(const unsigned char* bytes, bool normalized) {
  T number;
  std::memcpy(&number, bytes, sizeof number);
  const auto value = static_cast<float>(number);
  if (!normalized || std::is_floating_point_v<T>) return value;
  return std::max(value / static_cast<float>(std::numeric_limits<T>::max()), -1.0F);
}

struct NumberType {
  int code;
  std::size_t size;
  float (*read)(const unsigned char*, bool normalized);
};

constexpr NumberType kNumberTypes[] = {{TINYGLTF_COMPONENT_TYPE_BYTE, 1, numberAt<std::int8_t>},
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 1, numberAt<std::uint8_t>},
                                       {TINYGLTF_COMPONENT_TYPE_SHORT, 2, numberAt<std::int16_t>},
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 2, numberAt<std::uint16_t>},
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, numberAt<std::uint32_t>},
                                       {TINYGLTF_COMPONENT_TYPE_FLOAT, 4, numberAt<float>}};

/// `count` elements of `width` numbers in a buffer view.
struct Run {
  int view;
  std::size_t offset;
  std::size_t count;
  std::size_t width;
  int number_type;
  bool normalized = false;
};

std::vector<float> readRun(const Gltf& gltf, const Run& run) {
  const auto* type = std::ranges::find(kNumberTypes, run.number_type, &NumberType::code);
  require(type != std::end(kNumberTypes), "an accessor has an unknown component type");
  const auto& view = item(gltf.bufferViews, run.view, "buffer view");
  const auto& buffer = item(gltf.buffers, view.buffer, "buffer").data;
  require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset,
          "a buffer view ends beyond its buffer");
  const std::size_t element = run.width * type->size;
  const std::size_t stride = std::max(view.byteStride, element);
  require(run.count > 0 && run.count <= kMaxElements && run.offset <= view.byteLength &&
              (run.count - 1) * stride + element <= view.byteLength - run.offset,
          "an accessor ends beyond its buffer view");

  std::vector<float> numbers;
  numbers.reserve(run.count * run.width);
  for (std::size_t i = 0; i < run.count; ++i) {
    const unsigned char* bytes = buffer.data() + view.byteOffset + run.offset + i * stride;
    for (std::size_t k = 0; k < run.width; ++k)
      numbers.push_back(type->read(bytes + k * type->size, run.normalized));
  }
  require(std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); }),
          "an accessor holds a number that is not finite");
  return numbers;
}

std::uint32_t toIndex(float number, std::size_t count, std::string_view what) {
  if (number < 0.0F || number >= static_cast<float>(count)) {
    throw ResourceError(fmt::format("{} {} is out of range", what, number));
  }
  return static_cast<std::uint32_t>(number);
}

/// T is a float, a vector or a matrix.
template <class T>
std::vector<T> readAccessor(const Gltf& gltf, int index) {
  constexpr std::size_t kWidth = sizeof(T) / sizeof(float);
  const auto& accessor = item(gltf.accessors, index, "accessor");
  if (tinygltf::GetNumComponentsInType(accessor.type) != kWidth || accessor.count > kMaxElements) {
    throw ResourceError(fmt::format("accessor {} has the wrong type or size", index));
  }
  const auto elements = [&](int view, std::size_t offset, std::size_t count) {
    const auto numbers =
        readRun(gltf, {view, offset, count, kWidth, accessor.componentType, accessor.normalized});
    std::vector<T> read(count);
    std::memcpy(static_cast<void*>(read.data()), numbers.data(), count * sizeof(T));
    return read;
  };
  auto values = accessor.bufferView < 0 ? std::vector<T>(accessor.count, T(0.0F))
                                        : elements(accessor.bufferView, accessor.byteOffset, accessor.count);
  if (const auto& sparse = accessor.sparse; sparse.isSparse) {
    const auto changes = elements(sparse.values.bufferView, sparse.values.byteOffset, sparse.count);
    const auto places = readRun(gltf, {sparse.indices.bufferView, std::size_t(sparse.indices.byteOffset),
                                       changes.size(), 1, sparse.indices.componentType});
    for (std::size_t i = 0; i < changes.size(); ++i)
      values[toIndex(places[i], values.size(), "sparse index")] = changes[i];
  }
  return values;
}

JointPose poseOf(const tinygltf::Node& node) {
  const auto vector = [](const std::vector<double>& numbers) {
    return Vec3(numbers[0], numbers[1], numbers[2]);
  };
  JointPose pose;
  if (node.matrix.size() == 16) {
    Mat4 matrix;
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
    pose = JointPose::fromMatrix(matrix);
  }
  if (node.translation.size() == 3) pose.position = vector(node.translation);
  if (node.rotation.size() == 4)
    pose.rotation = glm::normalize(Quat(node.rotation[3], vector(node.rotation)));
  if (node.scale.size() == 3) pose.scale = vector(node.scale);
  require(std::isfinite(glm::length(pose.matrix() * Vec4(1.0F))), "a node's transform is not finite");
  return pose;
}

std::vector<std::uint32_t> toTriangles(int mode, const std::vector<std::uint32_t>& corners) {
  if (mode == TINYGLTF_MODE_TRIANGLES) {
    require(corners.size() % 3 == 0, "a triangle lacks a corner");
    return corners;
  }
  std::vector<std::uint32_t> triangles;
  for (std::size_t i = 2; i < corners.size(); ++i) {
    const bool fan = mode == TINYGLTF_MODE_TRIANGLE_FAN;
    triangles.insert(triangles.end(),
                     {corners[fan ? 0 : i - 2 + i % 2], corners[fan ? i - 1 : i - 1 - i % 2], corners[i]});
  }
  return triangles;
}

void addUpFaceNormals(std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& triangles) {
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    const auto corner = [&](int k) -> MeshVertex& { return vertices[triangles[i + k]]; };
    const Vec3 normal =
        glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
    for (int k = 0; k < 3; ++k) corner(k).normal += normal;
  }
}

class Reader {
 public:
  explicit Reader(const Gltf& gltf) : gltf_(gltf), joint_of_(gltf.nodes.size(), -1) {}

  ModelFile run() && {
    readJoints();
    rest_ = restMatrices(file_.joints);
    for (const int node : nodesOfScene()) {
      if (gltf_.nodes[node].mesh == -1) continue;
      for (const auto& primitive : item(gltf_.meshes, gltf_.nodes[node].mesh, "mesh").primitives) {
        if (primitive.mode >= TINYGLTF_MODE_TRIANGLES) readPrimitive(node, primitive);
      }
    }
    if (!gltf_.animations.empty()) {
      for (const auto& channel : gltf_.animations[0].channels) readTrack(gltf_.animations[0], channel);
    }
    return std::move(file_);
  }

 private:
  // Parents come before their children.
  [[nodiscard]] std::vector<int> withDescendants(std::vector<int> nodes) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto& children = item(gltf_.nodes, nodes[i], "node").children;
      nodes.insert(nodes.end(), children.begin(), children.end());
      require(nodes.size() <= gltf_.nodes.size(), "the nodes are not a tree");
    }
    return nodes;
  }

  [[nodiscard]] std::vector<int> nodesOfScene() const {
    if (gltf_.scenes.empty()) return order_;
    return withDescendants(item(gltf_.scenes, std::max(gltf_.defaultScene, 0), "scene").nodes);
  }

  void readJoints() {
    std::vector<int> parents(gltf_.nodes.size(), -1);
    for (int node = 0; node < std::ssize(parents); ++node) {
      for (const int child : gltf_.nodes[node].children) {
        require(item(parents, child, "node") < 0, "the nodes are not a tree");
        parents[child] = node;
      }
    }
    for (int node = 0; node < std::ssize(parents); ++node) {
      if (parents[node] < 0) order_.push_back(node);
    }
    order_ = withDescendants(order_);
    require(order_.size() == parents.size(), "the nodes are not a tree");

    std::set<std::string> names;
    for (const int index : order_) {
      const auto& node = gltf_.nodes[index];
      if (node.skin >= 0 && node.children.empty()) continue;  // Its skin places it, so it is no joint.
      std::string name = node.name;
      while (name.empty() || !names.insert(name).second) name += fmt::format("#{}", index);
      joint_of_[index] = static_cast<int>(file_.joints.size());
      file_.joints.push_back({name, parents[index] < 0 ? -1 : joint_of_[parents[index]], poseOf(node)});
    }
  }

  template <class T>
  [[nodiscard]] std::vector<T> attribute(const tinygltf::Primitive& primitive, const std::string& name,
                                         std::size_t count) const {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return std::vector<T>(count, T(0.0F));
    auto values = readAccessor<T>(gltf_, found->second);
    require(values.size() == count, name + " does not have one value for each vertex");
    return values;
  }

  [[nodiscard]] std::vector<MeshVertex> readVertices(const tinygltf::Primitive& primitive) const {
    require(primitive.attributes.contains("POSITION"), "a primitive has no POSITION");
    const auto positions = readAccessor<Vec3>(gltf_, primitive.attributes.at("POSITION"));
    const auto normals = attribute<Vec3>(primitive, "NORMAL", positions.size());
    const auto uvs = attribute<Vec2>(primitive, "TEXCOORD_0", positions.size());
    std::vector<MeshVertex> vertices;
    for (std::size_t i = 0; i < positions.size(); ++i) vertices.push_back({positions[i], normals[i], uvs[i]});
    return vertices;
  }

  [[nodiscard]] std::vector<std::uint32_t> readCorners(const tinygltf::Primitive& primitive,
                                                       std::size_t vertices) const {
    std::vector<std::uint32_t> corners;
    if (primitive.indices < 0) {
      corners.resize(vertices);
      std::iota(corners.begin(), corners.end(), 0U);
    } else {
      for (const float corner : readAccessor<float>(gltf_, primitive.indices))
        corners.push_back(toIndex(corner, vertices, "vertex index"));
    }
    return corners;
  }

  void readPrimitive(int node, const tinygltf::Primitive& primitive) {
    auto vertices = readVertices(primitive);
    auto triangles = toTriangles(primitive.mode, readCorners(primitive, vertices.size()));
    require(file_.vertices.size() + vertices.size() <= kMaxElements &&
                file_.indices.size() + triangles.size() <= 3 * kMaxElements,
            "the mesh is too large");
    if (!primitive.attributes.contains("NORMAL")) addUpFaceNormals(vertices, triangles);
    if (gltf_.nodes[node].skin >= 0) {
      bindToSkin(gltf_.nodes[node].skin, primitive, vertices);
    } else {
      bindRigidly(joint_of_[node], vertices, triangles);
    }
    for (const std::uint32_t corner : triangles) file_.indices.push_back(corner + file_.vertices.size());
    for (MeshVertex& vertex : vertices) {
      vertex.normal = glm::length(vertex.normal) > 0.0F ? glm::normalize(vertex.normal) : Vec3(0, 0, 1);
      file_.vertices.push_back(vertex);
    }
  }

  // Only joints that move a vertex become bones, since a material has room for only so many.
  int boneFor(int skin, const MeshBone& bone) {
    const auto [entry, fresh] = bones_.try_emplace({skin, bone.joint}, static_cast<int>(file_.bones.size()));
    if (fresh) file_.bones.push_back(bone);
    return entry->second;
  }

  void bindToSkin(int skin_index, const tinygltf::Primitive& primitive, std::vector<MeshVertex>& vertices) {
    const auto& skin = item(gltf_.skins, skin_index, "skin");
    const auto inverse_binds = skin.inverseBindMatrices < 0
                                   ? std::vector(skin.joints.size(), Mat4(1.0F))
                                   : readAccessor<Mat4>(gltf_, skin.inverseBindMatrices);
    require(inverse_binds.size() >= skin.joints.size(), "a skin has too few inverse bind matrices");
    const auto joints = attribute<Vec4>(primitive, "JOINTS_0", vertices.size());
    const auto weights = attribute<Vec4>(primitive, "WEIGHTS_0", vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vec4 weight = glm::max(weights[i], 0.0F);
      const float sum = weight.x + weight.y + weight.z + weight.w;
      if (sum > 0.0F) vertices[i].weights = weight / sum;
      for (int k = 0; k < 4; ++k) {
        const std::uint32_t slot = toIndex(joints[i][k], skin.joints.size(), "joint index");
        const int joint = item(joint_of_, skin.joints[slot], "joint node");
        require(joint >= 0, "a skinned mesh serves as a joint");
        if (vertices[i].weights[k] > 0.0F)
          vertices[i].bones[k] = boneFor(skin_index, {joint, inverse_binds[slot]});
      }
    }
  }

  void bindRigidly(int joint, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& triangles) {
    const Mat4& place = rest_[joint];
    const float volume = glm::determinant(place);
    const Mat4 inverse = std::isnormal(volume) ? glm::inverse(place) : Mat4(1.0F);
    const int bone = boneFor(-1, {joint, inverse, true});
    for (MeshVertex& vertex : vertices) {
      vertex.position = place * Vec4(vertex.position, 1.0F);
      vertex.normal = vertex.normal * Mat3(inverse);
      vertex.bones.x = bone;
    }
    if (volume < 0.0F) std::ranges::reverse(triangles);
  }

  void readTrack(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& channel) {
    using enum JointTrack::Property;
    using enum JointTrack::Curve;
    const std::string& path = channel.target_path;
    if (channel.target_node < 0 || (path != "translation" && path != "rotation" && path != "scale")) return;
    const auto& sampler = item(animation.samplers, channel.sampler, "sampler");
    JointTrack track{item(joint_of_, channel.target_node, "animated node"),
                     path == "rotation" ? Rotation
                     : path == "scale"  ? Scale
                                        : Position,
                     sampler.interpolation == "STEP"          ? Step
                     : sampler.interpolation == "CUBICSPLINE" ? Cubic
                                                              : Linear,
                     readAccessor<float>(gltf_, sampler.input)};
    if (track.property == Rotation) {
      track.values = readAccessor<Vec4>(gltf_, sampler.output);
    } else {
      for (const Vec3 value : readAccessor<Vec3>(gltf_, sampler.output))
        track.values.emplace_back(value, 0.0F);
    }
    require(!track.times.empty() && std::ranges::is_sorted(track.times), "key times do not ascend");
    require(track.values.size() == track.times.size() * (track.curve == Cubic ? 3 : 1),
            "a track does not have one value for each key");
    if (track.joint >= 0) file_.tracks.push_back(std::move(track));
  }

  const Gltf& gltf_;
  ModelFile file_;
  std::vector<int> order_;                    ///< All nodes, parents first.
  std::vector<int> joint_of_;                 ///< By node; -1 for none.
  std::vector<Mat4> rest_;                    ///< By joint.
  std::map<std::pair<int, int>, int> bones_;  ///< By skin and joint.
};

}  // namespace

ModelFile readModelFile(const FileSystem& files, const std::string& path) {
  try {
    return Reader(parse(files, path)).run();
  } catch (const std::exception& error) {
    throw ResourceError(fmt::format("{}: {}", path, error.what()));
  }
}

}  // namespace kelsa::engine
