// Turns the nodes, meshes, skins and animation of a glTF file into a ModelFile.

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/model/gltf_data.h"
#include "engine/model/model_file.h"

namespace kelsa::engine {
namespace {

using namespace gltf_data;

// Translation, rotation and scale each overwrite what the matrix gave, and a node with none of the
// four keeps the default pose.
JointPose poseOf(const tinygltf::Node& node) {
  const auto vector = [](const std::vector<double>& numbers) {
    return Vec3(numbers[0], numbers[1], numbers[2]);
  };
  JointPose pose;
  if (node.matrix.size() == 16) {
    Mat4 matrix;
    // The file lists the matrix by columns and GLM indexes the column first, so number 13 lands in
    // matrix[3][1], the y of the position.
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
    pose = JointPose::fromMatrix(matrix);
  }
  if (node.translation.size() == 3) pose.position = vector(node.translation);
  if (node.rotation.size() == 4)
    pose.rotation = glm::normalize(Quat(node.rotation[3], vector(node.rotation)));
  if (node.scale.size() == 3) pose.scale = vector(node.scale);
  // Multiplying by ones sums the columns, so a single infinite or NaN element reaches the length.
  // The length squares its terms, so a finite 1e20 overflows and is refused too.
  require(std::isfinite(glm::length(pose.matrix() * Vec4(1.0F))), "a node's transform is not finite");
  return pose;
}

// A mode that is neither plain triangles nor a fan counts as a strip, so the caller has to hold
// back points and lines.
std::vector<std::uint32_t> toTriangles(int mode, const std::vector<std::uint32_t>& corners) {
  if (mode == TINYGLTF_MODE_TRIANGLES) {
    require(corners.size() % 3 == 0, "a triangle lacks a corner");
    return corners;
  }
  std::vector<std::uint32_t> triangles;
  for (std::size_t i = 2; i < corners.size(); ++i) {
    const bool fan = mode == TINYGLTF_MODE_TRIANGLE_FAN;
    // Every second triangle of a strip swaps its first two corners, or it would face the other
    // way: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3). A fan gives (0, 1, 2) and (0, 2, 3).
    triangles.insert(triangles.end(),
                     {corners[fan ? 0 : i - 2 + i % 2], corners[fan ? i - 1 : i - 1 - i % 2], corners[i]});
  }
  return triangles;
}

// Adds to the normals already there, so they must start at zero, and leaves them for readPrimitive
// to normalize. The cross product is as long as twice the triangle's area, so large faces weigh
// more at a shared vertex.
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

  // Joints come first, because primitives and tracks look up joint_of_ and rigid parts need rest_.
  // A mesh that two nodes use is read once for each. The result is moved out, so a reader serves
  // for one run.
  ModelFile run() && {
    readJoints();
    rest_ = restMatrices(file_.joints);
    for (const int node : nodesOfScene()) {
      if (gltf_.nodes[node].mesh == -1) continue;
      for (const auto& primitive : item(gltf_.meshes, gltf_.nodes[node].mesh, "mesh").primitives) {
        if (primitive.mode >= TINYGLTF_MODE_TRIANGLES) {
          readPrimitive(node, primitive);
        } else {
          (primitive.mode == TINYGLTF_MODE_POINTS ? file_.has_points : file_.has_lines) = true;
        }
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
    // The list grows while it is walked, so the loop goes by index: an insertion may move the
    // elements. The size check also ends the walk on a cycle, which would append its nodes for
    // ever.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto& children = item(gltf_.nodes, nodes[i], "node").children;
      nodes.insert(nodes.end(), children.begin(), children.end());
      require(nodes.size() <= gltf_.nodes.size(), "the nodes are not a tree");
    }
    return nodes;
  }

  // A default scene of -1, for none named, becomes the first scene. This choice limits the meshes
  // alone; joints are made from nodes outside the scene as well.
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
    // Nodes in a ring all have parents, so no root leads to them. If nodes 1 and 2 are each
    // other's children, order_ comes out two short.
    require(order_.size() == parents.size(), "the nodes are not a tree");

    std::set<std::string> names;
    for (const int index : order_) {
      const auto& node = gltf_.nodes[index];
      // A skinned node with children stays a joint, because they need a parent. So a parent always
      // has its entry in joint_of_, and so does a node without a skin, which bindRigidly relies
      // on.
      if (node.skin >= 0 && node.children.empty()) continue;  // Its skin places it, so it is no joint.
      // The first node in order_ keeps a shared name. A second "Arm" at node 7 becomes "Arm#7",
      // and a nameless node 7 becomes "#7"; the suffix repeats until the name is free.
      std::string name = node.name;
      while (name.empty() || !names.insert(name).second) name += fmt::format("#{}", index);
      joint_of_[index] = static_cast<int>(file_.joints.size());
      file_.joints.push_back({name, parents[index] < 0 ? -1 : joint_of_[parents[index]], poseOf(node)});
    }
  }

  // A missing attribute reads as zeros. Later steps lean on that: face normals add up from zero,
  // and zero weights leave a vertex its default ones.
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
    // Without the extension required, the file may carry the mesh uncompressed as well.
    require(!primitive.extensions.contains(kDraco) ||
                item(gltf_.accessors, primitive.attributes.at("POSITION"), "accessor").bufferView >= 0,
            kNoDraco);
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

  // Face normals are made before binding, so that they turn with the positions. Binding comes
  // before the copy into file_, because bindRigidly may reverse the triangles.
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
    // Corners count from the primitive's own first vertex: after 100 vertices in the file, corner
    // 2 becomes 102. The primitive's vertices must not be added until this is done.
    for (const std::uint32_t corner : triangles) file_.indices.push_back(corner + file_.vertices.size());
    for (MeshVertex& vertex : vertices) {
      // Normalizing a zero normal would divide by zero, so such a vertex gets one along z.
      vertex.normal = glm::length(vertex.normal) > 0.0F ? glm::normalize(vertex.normal) : Vec3(0, 0, 1);
      file_.vertices.push_back(vertex);
    }
  }

  // Only joints that move a vertex become bones, since a material has room for only so many.
  int boneFor(int skin, const MeshBone& bone) {
    // One joint can have different inverse bind matrices in two skins, so the key holds both.
    // Rigid parts pass -1 as their skin, which keeps their bones apart from skinned ones.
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
      // Weights of (2, 1, 1, 0) become (0.5, 0.25, 0.25, 0). Where none is positive, the default
      // (1, 0, 0, 0) stays and the vertex follows its first joint.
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

  // Moves the part to where its joint rests in the skeleton and gives the bone the inverse of that
  // move, so a joint at rest leaves the part in place. The default weights already give everything
  // to bones.x.
  void bindRigidly(int joint, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& triangles) {
    const Mat4& place = rest_[joint];
    const float volume = glm::determinant(place);
    // A joint scaled flat has a determinant of zero and no inverse, so the identity stands in and
    // keeps infinities out of the file.
    const Mat4 inverse = std::isnormal(volume) ? glm::inverse(place) : Mat4(1.0F);
    const int bone = boneFor(-1, {joint, inverse, true});
    for (MeshVertex& vertex : vertices) {
      vertex.position = place * Vec4(vertex.position, 1.0F);
      // A vector on the left multiplies by the transpose, which makes this the inverse transpose
      // that normals need under uneven scale: a scale of (2, 1, 1) takes (1, 1, 0) to (0.5, 1, 0).
      vertex.normal = vertex.normal * Mat3(inverse);
      vertex.bones.x = bone;
    }
    // Mirroring turns triangles inside out. Reversing the whole list turns each one back and keeps
    // its corners together: 0 1 2 3 4 5 becomes 5 4 3 2 1 0.
    if (volume < 0.0F) std::ranges::reverse(triangles);
  }

  void readTrack(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& channel) {
    using enum JointTrack::Property;
    using enum JointTrack::Curve;
    const std::string& path = channel.target_path;
    if (path == "weights") file_.animates_weights = true;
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
    // A cubic key brings two slopes beside its value, so 4 keys need 12 values.
    require(track.values.size() == track.times.size() * (track.curve == Cubic ? 3 : 1),
            "a track does not have one value for each key");
    // A track for a node that is no joint is dropped, but only after the same checks as the
    // others.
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

// Whatever standard exception reading throws leaves as a ResourceError with the path in front, the
// type that ModelCache::load catches.
ModelFile readModelFile(const FileSystem& files, const std::string& path) {
  try {
    return Reader(gltf_data::parse(files, path)).run();
  } catch (const std::exception& error) {
    throw ResourceError(fmt::format("{}: {}", path, error.what()));
  }
}

}  // namespace kelsa::engine
