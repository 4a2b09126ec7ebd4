#include "models/model_config.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/resource_error.h"
#include "framework/context.h"

namespace kelsa::dorviknode {
namespace {

using nlohmann::json;

/// A value of the file, with the way to it for error messages.
class Member {
 public:
  Member(const json& value, std::string place, const std::string& folder)
      : value_(value), place_(std::move(place)), folder_(folder) {}

  [[noreturn]] void fail(std::string_view complaint) const {
    throw engine::ResourceError(fmt::format("{} {}", place_.empty() ? "the file" : place_, complaint));
  }

  /// Null and false count as absent.
  [[nodiscard]] std::optional<Member> find(const std::string& key) const {
    if (!value_.is_object()) fail("is not an object");
    const auto found = value_.find(key);
    if (found == value_.end() || found->is_null() || *found == false) return std::nullopt;
    return Member(*found, place_.empty() ? key : place_ + '.' + key, folder_);
  }

  [[nodiscard]] Member operator[](const std::string& key) const {
    const auto found = find(key);
    if (!found) fail(fmt::format("has no \"{}\"", key));
    return *found;
  }

  /// The values of an array or an object, less the member `except`.
  [[nodiscard]] std::vector<Member> values(std::string_view except = {}) const {
    if (!value_.is_structured()) fail("is not an array or an object");
    std::vector<Member> all;
    for (const auto& item : value_.items()) {
      if (!except.empty() && item.key() == except) continue;
      all.emplace_back(item.value(), place_.empty() ? item.key() : fmt::format("{}[{}]", place_, item.key()),
                       folder_);
    }
    return all;
  }

  [[nodiscard]] std::vector<Member> array() const {
    if (!value_.is_array()) fail("is not an array");
    return values();
  }

  [[nodiscard]] std::string text() const {
    if (!value_.is_string()) fail("is not a string");
    return value_;
  }

  [[nodiscard]] std::string path() const { return folder_ + '/' + text(); }
  [[nodiscard]] bool is(int number) const { return value_ == number; }

  [[nodiscard]] float number() const {
    if (!value_.is_number() || std::abs(value_.get<double>()) > std::numeric_limits<float>::max())
      fail("is not a number");
    return value_;
  }

  [[nodiscard]] int count() const {
    const double number = value_.is_number() ? value_.get<double>() : -1.0;
    if (number < 0 || number > std::numeric_limits<int>::max() || number != std::floor(number))
      fail("is not a whole number from 0 up");
    return static_cast<int>(number);
  }

  [[nodiscard]] Vec4 numbers(int size) const {
    const auto all = array();
    if (std::ssize(all) != size) fail(fmt::format("does not hold {} numbers", size));
    Vec4 numbers{};
    for (int i = 0; i < size; ++i) numbers[i] = all[i].number();
    return numbers;
  }

  [[nodiscard]] bool flag(const std::string& key) const {
    const auto found = find(key);
    if (found && !found->value_.is_boolean()) found->fail("is not true or false");
    return found.has_value();
  }

 private:
  const json& value_;
  std::string place_;
  const std::string& folder_;
};

std::optional<std::string> texture(const Member& owner, const std::string& key, bool required = false) {
  if (!required && !owner.find(key)) return std::nullopt;
  return owner[key]["path"].path();
}

MaterialRecord readMaterial(const Member& material, int version) {
  const Member pbr = material["pbrmetallicroughness"];
  const auto alphamode = material.find("alphamode");
  MaterialRecord record{.transparent = alphamode && alphamode->is(1)};
  record.metallicroughness = texture(pbr, "metallicroughnesstexture");
  record.basecolor = texture(pbr, "basecolortexture", record.metallicroughness.has_value());
  record.normal = texture(material, "normaltexture", record.metallicroughness.has_value());
  if (version > 1) record.reflection = texture(material, "reflectiontexture");
  return record;
}

std::optional<OutlineRecord> readOutline(const Member& owner) {
  const auto outline = owner.find("outline");
  if (!outline) return std::nullopt;
  OutlineRecord record{(*outline)["material"].text(), (*outline)["color"].numbers(4),
                       (*outline)["width"].number()};
  if (const auto given = outline->find("minwidth")) record.minwidth = given->number();
  if (const auto given = outline->find("rangedis")) record.rangedis = given->number();
  if (const auto given = outline->find("offsetscale")) record.offsetscale = given->number();
  return record;
}

MeshRecord readMesh(const Member& mesh, int version) {
  MeshRecord record{mesh["name"].text(), mesh["name"].path(), readMaterial(mesh["material"], version),
                    Box{mesh["boundingbox"]["min"].numbers(3), mesh["boundingbox"]["max"].numbers(3)}};
  if (const auto bones = mesh.find("maxbonecnt")) record.maxbonecnt = bones->count();
  return record;
}

SkeletonRecord withOneAnimation(const Member& skeleton_file, const Member& animation_file,
                                const Member& details) {
  const bool hasscale = details.flag("hasscale");
  return {.name = skeleton_file.path(),
          .animations = {{animation_file.path(), details["framecount"].count(), hasscale}},
          .hasscale = hasscale};
}

MeshRecord readVersion1Mesh(const Member& mesh) {
  MeshRecord record = readMesh(mesh, 1);
  record.hasscale = mesh.flag("hasscale");
  if (const auto animation = mesh.find("animation")) {
    record.skinned = true;
    record.maxbonecnt = mesh["maxbonecnt"].count();
    record.skeleton = withOneAnimation(mesh["skeleton"], *animation, mesh);
  }
  return record;
}

SkeletonRecord readAnimatedSkeleton(const Member& skeleton) {
  return withOneAnimation(skeleton["name"], skeleton["animation"]["name"], skeleton["animation"]);
}

SkeletonRecord readAnimationList(const Member& skeleton) {
  SkeletonRecord record{.name = skeleton["name"].path(), .hasscale = skeleton["scale"].flag("hasscale")};
  const Member original = skeleton["originalani"]["original"];
  std::vector<std::string> names;
  for (const Member& entry : skeleton["animation"].array()) {
    names.push_back(entry["name"].text());
    record.animations.push_back({entry["name"].path(), entry["framecount"].count(), record.hasscale});
  }
  if (!original.text().empty()) {
    record.original = std::ranges::find(names, original.text()) - names.begin();
    if (record.original == names.size()) original.fail("names no entry of \"animation\"");
  }
  if (!names.empty()) record.original_name = names[record.original];
  return record;
}

std::optional<SkeletonRecord> readSharedSkeleton(const Member& skeleton, int version) {
  if (version == 2 && skeleton["name"].text().empty()) return std::nullopt;
  if (!skeleton.find("animation")) return SkeletonRecord{skeleton["name"].path()};
  return version == 2 ? readAnimatedSkeleton(skeleton) : readAnimationList(skeleton);
}

void readSharedLayout(const Member& file, ModelConfig& config) {
  const auto skeleton = file.find("skeleton");
  if (skeleton) config.skeleton = readSharedSkeleton(*skeleton, config.version);
  for (const Member& mesh : file["meshes"].array()) {
    MeshRecord& record = config.meshes.emplace_back(readMesh(mesh, config.version));
    record.skinned = skeleton && record.maxbonecnt;
    record.hasscale = config.skeleton && config.skeleton->hasscale;
    if (config.version == 2) continue;
    if (record.maxbonecnt && !skeleton) mesh.fail("has \"maxbonecnt\", but the file has no \"skeleton\"");
    record.outline = readOutline(mesh.find("outline") ? mesh : file);
  }
}

ModelConfig readModel(const Member& file) {
  ModelConfig config;
  if (const auto version = file.find("version")) {
    config.version = version->count();
    if (config.version < 1 || config.version > 3) version->fail("is not 1, 2 or 3");
  }
  if (config.version > 1) {
    readSharedLayout(file, config);
    return config;
  }
  for (const Member& group : file.values("version")) {
    for (const Member& mesh : group.values()) config.meshes.push_back(readVersion1Mesh(mesh));
  }
  return config;
}

std::string configPath(const std::string& folder) {
  return folder + "/config.json";
}

template <class Record>
std::optional<Record> readFile(Context& context, const std::string& folder, Record (*read)(const Member&)) {
  const std::string path = configPath(folder);
  try {
    const auto file = context.kelsajson.LaodJsonFile(path);
    if (!file && !context.core.files.isFileExist(path)) return std::nullopt;
    const json nothing;
    return read(Member(file ? *file : nothing, {}, folder));
  } catch (const engine::ResourceError& error) {
    context.log.ERROR(fmt::format("{}: {}", path, error.what()));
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
  return readFile<SkeletonRecord>(context, folder,
                                  [](const Member& file) { return readAnimatedSkeleton(file["skeleton"]); });
}

}  // namespace kelsa::dorviknode
