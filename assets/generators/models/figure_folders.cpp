/*
 * Writes three model folders: the skinned figure with its textures and animations, a toon figure
 * made of still meshes, and a cheer animation without meshes. Each writer takes its geometry and
 * motion from the figure functions, writes the files, and collects JSON records that end up in the
 * folder's config. The function posed applies the skinning here, once to freeze the toon meshes
 * and once to find how far the skinned ones reach when they move.
 */
#include <nlohmann/json.hpp>

#include "assets/generators/models/figure.h"
#include "assets/generators/models/kit/model_writer.h"
#include "assets/generators/models/kit/pictures.h"
#include "assets/generators/models/samples.h"
#include "engine/model/animation_clip.h"

namespace kelsa::modelling {
namespace {

namespace fs = std::filesystem;
using namespace engine;
using nlohmann::json;

/// The mesh without a skin, standing as in one frame of the animation.
ModelFile posed(const ModelFile& mesh, const ModelFile& animation, int frame) {
  Rig rig(mesh.joints);
  AnimationClip(std::make_shared<ModelFile>(animation), SkeletonType::WithoutScale, rig).apply(frame, rig);
  std::vector<Mat4> bones;
  rig.matrices(bones);
  // The matrices are stored by joint, but the vertices look them up by bone number below. That
  // works because bone i belongs to joint i, with one bone for each joint; a second bone on a
  // joint would multiply its matrix twice.
  for (const MeshBone& bone : mesh.bones) bones[bone.joint] *= bone.inverse_bind;
  ModelFile still{mesh.vertices, mesh.indices};
  for (MeshVertex& vertex : still.vertices) {
    Mat4 blend(0.0F);
    for (int k = 0; k < 4; ++k) blend += bones[vertex.bones[k]] * vertex.weights[k];
    vertex.position = blend * Vec4(vertex.position, 1.0F);
    // A blend of rotations can shorten a vector, so the normal needs its length restored.
    vertex.normal = glm::normalize(Mat3(blend) * vertex.normal);
  }
  return still;
}

/// The mesh in its widest poses, for a box that holds it in motion.
ModelFile sweptThroughPoses(const ModelFile& mesh) {
  // Only vertices are gathered, without triangles, since the result serves to measure an extent
  // and is never drawn. The rest pose is included along with the two raised ones.
  ModelFile swept{mesh.vertices};
  for (const ModelFile& pose : {posed(mesh, figure::wave(), 5), posed(mesh, figure::cheer(1.0F), 15)}) {
    swept.vertices.insert(swept.vertices.end(), pose.vertices.begin(), pose.vertices.end());
  }
  return swept;
}

json writeAnimation(const ModelFile& animation, const fs::path& folder, const std::string& name) {
  writeGltf(animation, folder / name);
  // The frame count is that of the first track, so the animation must have at least one.
  return {{"name", name}, {"framecount", animation.tracks[0].times.size()}};
}

TextureStream wholeFace(const fs::path& cartoon) {
  TextureStream face = readPicture(cartoon / "face_00.tga");
  for (const char* name : {"eye_iris_L_00.tga", "eye_iris_R_00.tga", "eyeline_00.tga", "cheek_00.tga"}) {
    const TextureStream layer = readPicture(cartoon / name);
    // The function reads the face as it was before this layer, since the assignment happens only
    // once the new picture is finished. An overlay with alpha 0.25 leaves three quarters of the
    // colour beneath. Later names cover earlier ones.
    face = paint(face.size, [&](Vec2 at) {
      const Vec4 over = colorAt(layer, at);
      return Vec4(glm::mix(Vec3(colorAt(face, at)), Vec3(over), over.a), 1.0F);
    });
  }
  return face;
}

void writeSkinnedFigure(const fs::path& cartoon, const fs::path& folder) {
  json meshes;
  const auto add = [&](const std::string& name, const ModelFile& mesh, const TextureStream& texture) {
    writeGltf(mesh, folder / (name + ".mesh"));
    writePicture(texture, folder / (name + ".png"));
    meshes.push_back(meshRecord(name + ".mesh", sweptThroughPoses(mesh), name + ".png"));
    // The swept mesh has no bones, so the count has to come from the mesh itself.
    meshes.back()["maxbonecnt"] = mesh.bones.size();
  };
  add("head", figure::head(), wholeFace(cartoon));
  add("hair", figure::hair(), readPicture(cartoon / "hair_01.tga"));
  add("hands", figure::hands(), readPicture(cartoon / "skin_01.png"));
  add("clothes", figure::clothes(), readPicture(cartoon / "body_01.tga"));

  writeGltf(figure::skeleton(), folder / "figure.skeleton");
  json config = json::parse(R"({
    "version": 3,
    "skeleton": {"name": "figure.skeleton", "originalani": {"original": "wave.ani"}, "scale": {"hasscale": false}},
    "outline": {"material": "comm:documents/material/nl_4bmatrixoutline.material", "color": [0.2, 0.13, 0.2, 1], "width": 0.0045}
  })");
  // Two objects in braces become a JSON array, one entry for each animation.
  config["skeleton"]["animation"] = {writeAnimation(figure::wave(), folder, "wave.ani"),
                                     writeAnimation(figure::walk(), folder, "walk.ani")};
  config["meshes"] = meshes;
  writeConfig(config, folder);
}

// Toon meshes have no skin, and their names choose their toon types and with them their textures.
void writeToonFigure(const fs::path& folder) {
  // The face layers are numbered in the order in which wholeFace stacks the same pictures, so the
  // higher ones lie further out.
  const std::pair<std::string, ModelFile> parts[] = {
      {"head_back", figure::head()},       {"hair_front", figure::hair()},
      {"skin", figure::hands()},           {"uwagi", figure::clothes()},
      {"eye_l_old", figure::faceLayer(1)}, {"eye_r_old", figure::faceLayer(2)},
      {"el_def", figure::faceLayer(3)},    {"cheek", figure::faceLayer(4)}};
  json meshes;
  for (const auto& [part, mesh] : parts) {
    const std::string name = "./data/" + part + ".mesh";
    const ModelFile still = posed(mesh, figure::wave(), 0);
    writeGltf(still, folder / name);
    meshes.push_back(meshRecord(name, still));
  }
  writeConfig({{"version", 2}, {"meshes", meshes}}, folder);
}

void writeCheer(const fs::path& folder) {
  // The file with the animation is also named as the skeleton, and the list of meshes is
  // explicitly an empty array rather than null.
  const json animation = writeAnimation(figure::cheer(1.5F), folder, "cheer.ani");
  writeConfig({{"version", 2},
               {"skeleton", {{"name", "cheer.ani"}, {"animation", animation}}},
               {"meshes", json::array()}},
              folder);
}

}  // namespace

void writeFigures(const fs::path& cartoon, const fs::path& models) {
  writeSkinnedFigure(cartoon, models / "figure");
  writeToonFigure(models / "figure_toon");
  writeCheer(models / "cheer");
}

}  // namespace kelsa::modelling
