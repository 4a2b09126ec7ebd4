/*
 * Feeds glTF bytes to readModelFile() and checks the geometry, or the complaint, that comes back.
 * Good input is written by hand or by the model writer; bad input is a good file with one value
 * changed or its end cut off. The last test samples animation curves without a file.
 */
#include "engine/core/resource_error.h"
#include "tests/models/model_fixture.h"

namespace kelsa::test {
namespace {

using namespace engine;
using testing::HasSubstr;

class ModelFileTest : public testing::Test {
 protected:
  // The file lies in a folder of its own, so a relative name such as "data.bin" has to be looked
  // up beside it and not in the root.
  ModelFile read(std::string_view bytes) {
    root.write("deep/file", bytes);
    return readModelFile(files, "root:deep/file");
  }

  std::string written(const ModelFile& model, modelling::GltfForm form) {
    modelling::writeGltf(model, root.path() / "written", form);
    return *files.ReadFile("root:written");
  }

  TempDir root;
  CapturedLog log;
  FileSystem files{log, {.root = root.path()}};
};

TEST_F(ModelFileTest, ReadsWhatOtherToolsWrite) {
  // Interleaved positions and 8-bit coordinates, then a sparse change of vertex 3.
  struct Vertex {
    Vec3 position;
    std::uint8_t uv[4];
  };
  // Each entry takes 12 + 4 = 16 bytes, 80 in all. The first 64 are the vertices. The last 16 hold
  // the sparse change: the new position (1, 1, 0) and, at byte 12, the index 3 of the vertex that
  // it replaces.
  const Vertex buffer[] = {{{0, 0, 0}}, {{1, 0, 0}, {255}}, {{0, 1, 0}}, {{9, 9, 9}}, {{1, 1, 0}, {3}}};
  root.write("deep/data.bin", {reinterpret_cast<const char*>(buffer), sizeof buffer});
  const ModelFile file = read(R"({"asset": {"version": "2.0"},
    "buffers": [{"uri": "data.bin", "byteLength": 80}], "images": [{"uri": "gone.png"}],
    "bufferViews": [{"buffer": 0, "byteLength": 64, "byteStride": 16}, {"buffer": 0, "byteOffset": 64, "byteLength": 16}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "sparse": {"count": 1,
       "indices": {"bufferView": 1, "byteOffset": 12, "componentType": 5121}, "values": {"bufferView": 1}}},
      {"bufferView": 0, "byteOffset": 12, "componentType": 5121, "normalized": true, "count": 4, "type": "VEC2"}],
    "meshes": [{"primitives": [{"mode": 5, "attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}],
    "nodes": [{"mesh": 0, "scale": [-1, 1, 1]}, {"mesh": 0}, {"mesh": 0},
              {"children": [0, 1], "matrix": [2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,5,1]}],
    "scenes": [{"nodes": [3]}]})");

  // The scene reaches two of the three nodes with the mesh, so there are 2 * 4 vertices. The strip
  // of 4 makes two triangles, hence 2 * 6 indices.
  ASSERT_EQ(file.vertices.size(), 8U);
  ASSERT_EQ(file.indices.size(), 12U);
  // (1, 1, 0) is mirrored to (-1, 1, 0) by its node, then doubled and moved by 5 along z by the
  // parent.
  EXPECT_THAT(file.vertices[3].position, IsAt(Vec3(-2, 2, 5)));
  EXPECT_THAT(file.vertices[7].position, IsAt(Vec3(2, 2, 5)));
  EXPECT_EQ(file.vertices[1].uv, Vec2(1, 0));
  for (std::size_t i = 0; i < file.indices.size(); i += 3) {
    const auto corner = [&](int k) { return file.vertices[file.indices[i + k]]; };
    // Mirroring turns a triangle's winding round, as does every second step of a strip. Both have
    // to be undone for each triangle to face +z. The file has no normals, so they are derived too.
    EXPECT_GT(glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position).z,
              0);
    EXPECT_THAT(corner(0).normal, IsAt(Vec3(0, 0, 1)));
  }
}

TEST_F(ModelFileTest, RefusesDamagedFiles) {
  const json whole = json::parse(written(limb(), modelling::GltfForm::Text));
  // The undamaged file has to load, or the refusals below would prove nothing.
  EXPECT_EQ(read(whole.dump()).tracks.size(), 1U);
  const std::tuple<const char*, json, const char*> cases[] = {
      {"/accessors/0/count", 19, "an accessor ends beyond"},
      {"/accessors/0/byteOffset", SIZE_MAX - 3, "an accessor ends beyond"},
      {"/accessors/0/type", "VEC2", "wrong type"},
      {"/accessors/1/count", 3, "NORMAL does not have one value"},
      {"/bufferViews/0/byteOffset", 100000, "a buffer view ends beyond"},
      {"/bufferViews/0/buffer", 7, "buffer 7 is out of range"},
      {"/skins/0/joints", json::array({0}), "joint index 1 is out of range"},
      {"/skins/0/joints/1", 99, "joint node 99 is out of range"},
      {"/nodes/2/children", json::array({0}), "not a tree"},
      {"/nodes/0/translation/0", 1e300, "not finite"},
      {"/animations/0/channels/0/sampler", 5, "sampler 5 is out of range"},
      {"/animations/0/samplers/0/interpolation", "CUBICSPLINE", "one value for each key"},
  };
  // The limb has 18 vertices, so a count of 19 is one too many. An offset near SIZE_MAX would wrap
  // round if the length were simply added to it. 1e300 is finite as a double but not as a float. A
  // cubic curve needs three values for each key, and this track has one.
  for (const auto& [place, value, complaint] : cases) {
    json damaged = whole;
    damaged[json::json_pointer(place)] = value;
    EXPECT_THAT([&] { read(damaged.dump()); }, testing::ThrowsMessage<ResourceError>(testing::AllOf(
                                                   HasSubstr("deep/file: "), HasSubstr(complaint))))
        << place;
  }

  ModelFile beyond = limb();
  beyond.indices[4] = 18;
  EXPECT_THAT([&] { read(written(beyond, modelling::GltfForm::Binary)); },
              testing::ThrowsMessage<ResourceError>(HasSubstr("vertex index 18")));
  const std::string binary = written(limb(), modelling::GltfForm::Binary);
  // Wherever the file is cut, even at 0 bytes, the reader must report it and not read past the
  // end.
  for (std::size_t size = 0; size < binary.size(); size += 97)
    EXPECT_THROW(read(binary.substr(0, size)), ResourceError);
}

TEST(JointTrack, SamplesEachKindOfCurve) {
  using enum JointTrack::Curve;
  JointTrack track{0, JointTrack::Property::Position, Linear, {1, 3}, {Vec4(0), Vec4(8)}};
  // Times outside the keys take the nearest key's value. 1.5 is a quarter of the way from 1 to 3,
  // so it gives 8 / 4 = 2.
  EXPECT_EQ(track.sample(0).x, 0);
  EXPECT_EQ(track.sample(1.5F).x, 2);
  EXPECT_EQ(track.sample(9).x, 8);
  track.curve = Step;
  EXPECT_EQ(track.sample(2.9F).x, 0);
  // The cube of the time since the first key.
  track.curve = Cubic;
  // Each key holds an incoming slope, a value and an outgoing slope. The cube has slope 0 at its
  // start and 3 * 2 * 2 = 12 two seconds later, where it is 8. The two 99s lie outside the curve
  // and must have no effect. At 2.5 the result is 1.5 cubed, 3.375.
  track.values = {Vec4(99), Vec4(0), Vec4(0), Vec4(12), Vec4(8), Vec4(99)};
  EXPECT_FLOAT_EQ(track.sample(2.5F).x, 3.375F);
}

}  // namespace
}  // namespace kelsa::test
