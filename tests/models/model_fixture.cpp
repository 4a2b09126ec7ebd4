/*
 * Builds the small models, pictures and configuration files that the model tests share. Helpers
 * that return JSON also write the file which that JSON names, so the record and the file stay in
 * step until a test changes one of them. build() then writes the configuration beside those files
 * and loads the folder.
 */
#include "tests/models/model_fixture.h"

#include "assets/generators/models/kit/pictures.h"

namespace kelsa::test {

using namespace engine;

ModelFile plate(Rect rect, IVec2 cells) {
  ModelFile file;
  modelling::addShape(
      file, [&](Vec2 at) { return Vec3(glm::mix(rect.min, rect.max, Vec2(at.x, 1 - at.y)), 0); }, cells);
  return file;
}

JointTrack turnTrack(int joint, float angle) {
  return {.joint = joint,
          .times = {0, 1},
          .values = {{0, 0, 0, 1}, {0, 0, std::sin(angle / 2), std::cos(angle / 2)}}};
}

ModelFile limb(float length) {
  ModelFile file = plate({{0, -0.2F}, {2 * length, 0.2F}}, {8, 1});
  file.joints = {{"shoulder"}, {"elbow", 0, {{length, 0, 0}}}, {"hand", 1, {{length, 0, 0}}}};
  // A bone's matrix takes a vertex from the model's space to its joint's, hence the shift by
  // -length. The hand has no bone.
  file.bones = {{0}, {1, JointPose{{-length, 0, 0}}.matrix()}};
  file.tracks = {turnTrack(1, kQuarterTurn)};
  for (MeshVertex& vertex : file.vertices) {
    // glm::sign gives -1, 0 or 1, so the elbow's share is 0 before the elbow, 1 beyond it and 0.5
    // on it. Eight cells put a column of vertices exactly there.
    const float lower = 0.5F + 0.5F * glm::sign(vertex.position.x - length);
    vertex.bones = {0, 1, 0, 0};
    vertex.weights = {1 - lower, lower, 0, 0};
  }
  return file;
}

ModelTest::ModelTest() {
  world.engine.SetResolution({128, 128});
  // 128 pixels over 6.4 units make the 20 pixels a unit that colorAt() counts on.
  camera.CreateOrthographiProjection(6.4F, 6.4F, 0.1F, 100.0F);
  camera.LookAt({0, 0, 50}, {0, 0, 0}, {0, 1, 0});
  camera.Activate();
}

json ModelTest::mesh(const std::string& name, const ModelFile& file, const json& more) {
  modelling::writeGltf(file, folder + '/' + name);
  json record = modelling::meshRecord(name, file);
  record.merge_patch(more);
  return record;
}

json ModelTest::texture(const std::string& name, Rgba color) {
  modelling::writePicture(solidImage({2, 2}, color), folder + '/' + name);
  return {{"path", name}};
}

// Each call writes "limb.mesh" anew, so a test that alters the file must do so afterwards.
json ModelTest::limbConfig(const ModelFile& file, bool hasscale) {
  const json animation = {{"name", "limb.mesh"}, {"framecount", 31}, {"hasscale", hasscale}};
  return {{"version", 2},
          {"skeleton", {{"name", "limb.mesh"}, {"animation", animation}}},
          {"meshes", json::array({mesh("limb.mesh", file, {{"maxbonecnt", 4}})})}};
}

bool ModelTest::build(dorviknode::ModelNode& node, const json& config,
                      const dorviknode::ModelNode::Path& retarget) {
  modelling::writeConfig(config, folder);
  // A fresh time stamp for the JSON cache, and no older files in the model cache.
  std::filesystem::last_write_time(folder + "/config.json", std::filesystem::file_time_type::clock::now());
  world.engine.collect();
  return node.CreateResource(folder, {}, MemoryUse::MU_STATIC, retarget);
}

Rgba ModelTest::colorAt(float x, float y) const {
  // Rows count downwards, so y is negated: (1, 2) is pixel (84, 24).
  return pixelAt(picture, static_cast<int>(64 + 20 * x), static_cast<int>(64 - 20 * y));
}

}  // namespace kelsa::test
