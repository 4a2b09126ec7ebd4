/*
 * Turns a folder's config.json into plain records. readFile loads the document, runs one reader on
 * it and turns an exception into an empty result, so the readers need not pass errors up.
 * readModel branches on the version: in version 1 the meshes lie in groups and an animated one
 * brings its own skeleton, while versions 2 and 3 have one list of meshes and a skeleton for all.
 * The material choice and ModelNode rely on what is checked here, such as indices and bone counts.
 */
#include "models/model_config.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/json_field.h"
#include "engine/core/resource_error.h"
#include "framework/context.h"

namespace kelsa::dorviknode {
namespace {

using engine::JsonField;
using nlohmann::json;

std::optional<std::string> texture(const JsonField& owner, const std::string& key, bool required = false) {
  if (!required && !owner.find(key)) return std::nullopt;
  return owner[key]["path"].path();
}

MaterialRecord readMaterial(const JsonField& material, int version) {
  const JsonField pbr = material["pbrmetallicroughness"];
  const auto alphamode = material.find("alphamode");
  MaterialRecord record{.transparent = alphamode && alphamode->is(1)};
  // Read before the other two, as its presence makes the base colour and the normal texture
  // required; pushTextures in ModelNode dereferences both on the strength of it.
  record.metallicroughness = texture(pbr, "metallicroughnesstexture");
  record.basecolor = texture(pbr, "basecolortexture", record.metallicroughness.has_value());
  record.normal = texture(material, "normaltexture", record.metallicroughness.has_value());
  if (version > 1) record.reflection = texture(material, "reflectiontexture");
  return record;
}

std::optional<OutlineRecord> readOutline(const JsonField& owner) {
  const auto outline = owner.find("outline");
  if (!outline) return std::nullopt;
  OutlineRecord record{(*outline)["material"].text(), (*outline)["color"].numbers(4),
                       (*outline)["width"].number()};
  // An absent key keeps the record's default: minwidth is half the width just read, so a width of
  // 3 gives 1.5, while rangedis is 2 and offsetscale 1.
  if (const auto given = outline->find("minwidth")) record.minwidth = given->number();
  if (const auto given = outline->find("rangedis")) record.rangedis = given->number();
  if (const auto given = outline->find("offsetscale")) record.offsetscale = given->number();
  return record;
}

MeshRecord readMesh(const JsonField& mesh, int version) {
  MeshRecord record{mesh["name"].text(), mesh["name"].path(), readMaterial(mesh["material"], version),
                    Box{mesh["boundingbox"]["min"].numbers(3), mesh["boundingbox"]["max"].numbers(3)}};
  if (const auto bones = mesh.find("maxbonecnt")) record.maxbonecnt = bones->count();
  return record;
}

// Gives a list of exactly one animation, which is why users of such a record may take
// animations[0].
SkeletonRecord withOneAnimation(const JsonField& skeleton_file, const JsonField& animation_file,
                                const JsonField& details) {
  const bool hasscale = details.flag("hasscale");
  return {.name = skeleton_file.path(),
          .animations = {{animation_file.path(), details["framecount"].count(), hasscale}},
          .hasscale = hasscale};
}

MeshRecord readVersion1Mesh(const JsonField& mesh) {
  MeshRecord record = readMesh(mesh, 1);
  record.hasscale = mesh.flag("hasscale");
  if (const auto animation = mesh.find("animation")) {
    record.skinned = true;
    // Optional in readMesh, but a skinned mesh needs the count, since materialPathOf puts it into
    // the path.
    record.maxbonecnt = mesh["maxbonecnt"].count();
    record.skeleton = withOneAnimation(mesh["skeleton"], *animation, mesh);
  }
  return record;
}

SkeletonRecord readAnimatedSkeleton(const JsonField& skeleton) {
  return withOneAnimation(skeleton["name"], skeleton["animation"]["name"], skeleton["animation"]);
}

SkeletonRecord readAnimationList(const JsonField& skeleton) {
  SkeletonRecord record{.name = skeleton["name"].path(), .hasscale = skeleton["scale"].flag("hasscale")};
  const JsonField original = skeleton["originalani"]["original"];
  std::vector<std::string> names;
  for (const JsonField& entry : skeleton["animation"].items()) {
    names.push_back(entry["name"].text());
    record.animations.push_back({entry["name"].path(), entry["framecount"].count(), record.hasscale});
  }
  if (!original.text().empty()) {
    // names runs parallel to record.animations, so a position here is also the index there: "walk"
    // in idle, walk, run gives 1. The first of equal names wins, and a name not in the list gives
    // names.size(). An empty name skips this block and keeps index 0.
    record.original = std::ranges::find(names, original.text()) - names.begin();
    if (record.original == names.size()) original.fail("names no entry of \"animation\"");
  }
  // With an empty list index 0 points at nothing, so original_name stays empty.
  if (!names.empty()) record.original_name = names[record.original];
  return record;
}

std::optional<SkeletonRecord> readSharedSkeleton(const JsonField& skeleton, int version) {
  if (version == 2 && skeleton["name"].text().empty()) return std::nullopt;
  if (!skeleton.find("animation")) return SkeletonRecord{skeleton["name"].path()};
  return version == 2 ? readAnimatedSkeleton(skeleton) : readAnimationList(skeleton);
}

void readSharedLayout(const JsonField& file, ModelConfig& config) {
  const auto skeleton = file.find("skeleton");
  if (skeleton) config.skeleton = readSharedSkeleton(*skeleton, config.version);
  for (const JsonField& mesh : file["meshes"].items()) {
    // The reference holds for this pass only, as the next emplace_back may move the records.
    MeshRecord& record = config.meshes.emplace_back(readMesh(mesh, config.version));
    // Looks at the file's member, not at config.skeleton: a version-2 skeleton with an empty name
    // leaves config.skeleton empty, yet its meshes with a bone count are skinned. The count only
    // has to be present; its value is not tested.
    record.skinned = skeleton && record.maxbonecnt;
    record.hasscale = config.skeleton && config.skeleton->hasscale;
    // Version 2 reads no outline, and a bone count without a skeleton just gives an unskinned mesh
    // there.
    if (config.version == 2) continue;
    if (record.maxbonecnt && !skeleton) mesh.fail("has \"maxbonecnt\", but the file has no \"skeleton\"");
    record.outline = readOutline(mesh.find("outline") ? mesh : file);
  }
}

ModelConfig readModel(const JsonField& file) {
  ModelConfig config;
  if (const auto version = file.find("version")) {
    config.version = version->count();
    if (config.version < 1 || config.version > 3) version->fail("is not 1, 2 or 3");
  }
  if (config.version > 1) {
    readSharedLayout(file, config);
    return config;
  }
  // The version number sits beside the groups and is no group itself.
  for (const JsonField& group : file.values("version")) {
    for (const JsonField& mesh : group.values()) config.meshes.push_back(readVersion1Mesh(mesh));
  }
  return config;
}

std::string configPath(const std::string& folder) {
  return folder + "/config.json";
}

template <class Record>
std::optional<Record> readFile(Context& context, const std::string& folder,
                               Record (*read)(const JsonField&)) {
  const std::string path = configPath(folder);
  try {
    const auto file = context.kelsajson.LaodJsonFile(path);
    if (!file && !context.core.files.isFileExist(path)) return std::nullopt;
    // A file that exists but gave no document goes to the reader as a JSON null, under the same
    // path.
    const json nothing;
    return read(JsonField(file ? *file : nothing, path));
  } catch (const engine::ResourceError& error) {
    context.log.ERROR(error.what());
  } catch (const json::exception&) {
    // The JSON cache has logged it.
  }
  return std::nullopt;
}

}  // namespace

std::optional<ModelConfig> readModelConfig(Context& context, const std::string& folder) {
  auto config = readFile(context, folder, readModel);
  if (config) config->path = configPath(folder);
  return config;
}

std::optional<SkeletonRecord> readRetargetConfig(Context& context, const std::string& folder) {
  // Record is spelled out because a lambda does not turn into a function pointer while the
  // template argument is being deduced.
  return readFile<SkeletonRecord>(
      context, folder, [](const JsonField& file) { return readAnimatedSkeleton(file["skeleton"]); });
}

}  // namespace kelsa::dorviknode
