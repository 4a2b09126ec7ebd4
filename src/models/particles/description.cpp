/*
 * Loads a particle description through the JSON cache and turns it into a Description, checking it
 * on the way. readDescription fetches the document, and readRoot reads the emitter type, the
 * optional settings and then what lies under "Data". The type has to be known before the passes
 * are read: for a GPU emitter the "Parameters" of a pass become its own uniforms, while for a CPU
 * emitter those of all passes go into one shared modifier.
 */
#include "models/particles/description.h"

#include <nlohmann/json.hpp>

#include "engine/core/resource_error.h"
#include "framework/kelsajson.h"
#include "models/particles/affector_records.h"
#include "models/particles/words.h"

namespace kelsa::dorviknode::particlenode {
namespace {

using namespace engine;

// Lets callers compare with the known type names without first testing whether the key is there.
std::string wordOf(const JsonField& record, const std::string& key) {
  return record.find(key, &JsonField::text).value_or("");
}

bool hasExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  // The size test is needed because all_of holds for an empty range, so "fire." would pass.
  // "fire.json" is accepted; "my.dir/fire" is not, as the text after its last dot contains a
  // slash. Taking unsigned char keeps isalnum defined for bytes above 127.
  return dot != path.npos && dot + 1 < path.size() &&
         std::ranges::all_of(path.substr(dot + 1), [](unsigned char c) { return std::isalnum(c); });
}

Description::Transform readTransform(const JsonField& transform) {
  const Vec4 rotation = transform["LocalRotation"].components("xyzw");
  return {transform["LocalPosition"].components("xyz"), transform["LocalScale"].components("xyz"),
          Quat(rotation.w, rotation.x, rotation.y, rotation.z)};
}

// The side is the start of both keys: "Left" reads "Left_mode" and "Left_tangent". A tangent
// without a number has slope 0.
Tangent readTangent(const JsonField& point, const std::string& side) {
  return toTangent(wordOf(point, side + "_mode"),
                   point.find(side + "_tangent", &JsonField::number).value_or(0));
}

void readCurve(const JsonField& entry, Curve& curve) {
  for (const JsonField& point : entry.list("Value")) {
    const Vec4 at = point["Point"].firstNumbers(2);
    curve.add({at.x, at.y, readTangent(point, "Left"), readTangent(point, "Right")});
  }
}

void readGradient(const JsonField& entry, Gradient& gradient) {
  for (const JsonField& point : entry.list("Value")) {
    gradient.add({point["Offset"].number(), point["Value"].firstNumbers(3)});
  }
}

// An entry of unknown type is skipped. Gravity is recognised by the type of the entry, so it is
// read even if the record's name is no parameter, though not in a record for Color.
void readModifierRecord(const JsonField& record, ParticleModifier& modifier) {
  const auto param = toParam(wordOf(record, "Name"));
  for (const JsonField& entry : record.list("Data")) {
    const std::string type = wordOf(entry, "Type");
    if (param == ParticleParam::Color) {
      // addGradient keeps a gradient that exists, so a second entry, even from a later pass, adds
      // its points to the same gradient. Curves below work alike.
      if (type == "Gradient") readGradient(entry, modifier.addGradient());
    } else if (type == "Gravity") {
      modifier.gravity = entry["Value"].firstNumbers(3);
    } else if (param) {
      if (type == "Curve") readCurve(entry, modifier[*param].addCurve());
      // A later "Base" or "Random" for the same parameter replaces the earlier one.
      if (type == "Base") modifier[*param].base = entry["Value"].number();
      if (type == "Random") modifier[*param].randomness = entry["Value"].number();
    }
  }
}

std::optional<Parameter> readUniformValue(const JsonField& record) {
  const std::string type = wordOf(record, "DataType");
  if (type == "Float") return record["Value"].firstNumbers(1).x;
  if (type == "Vec2") return Vec2(record["Value"].firstNumbers(2));
  if (type == "Vec3") return Vec3(record["Value"].firstNumbers(3));
  if (type == "Vec4") return record["Value"].firstNumbers(4);
  return std::nullopt;
}

std::vector<Description::Uniform> readUniforms(const JsonField& pass) {
  std::vector<Description::Uniform> uniforms;
  for (const JsonField& record : pass.list("Parameters")) {
    if (!record.find("Name")) continue;
    // A uniform with an unknown "DataType" is left out, and the rest of the list is still read.
    if (auto value = readUniformValue(record)) uniforms.push_back({record["Name"].text(), std::move(*value)});
  }
  return uniforms;
}

std::vector<Description::Texture> readTextures(const JsonField& pass, const std::vector<JsonField>& listed) {
  std::vector<Description::Texture> textures;
  for (const JsonField& index : pass.list("TextureIndex")) {
    const int position = index.whole();
    // Positions count from 1: with three textures, 3 means listed[2], while 0 and 4 are skipped,
    // as is a null entry. The bounds have to be tested before the element is touched.
    if (position < 1 || position > std::ssize(listed) || listed[position - 1].isNull()) continue;
    const JsonField& record = listed[position - 1];
    const auto slot = toTextureSlot(record.find("Slot", &JsonField::whole).value_or(0));
    // Unlike a bad position, a bad slot is an error. The next line dereferences slot and so relies
    // on fail not returning.
    if (!slot) record["Slot"].fail("is not one of the texture slots 0 to 3");
    textures.push_back({*slot, record["Path"].path()});
  }
  return textures;
}

std::vector<std::string> readParts(const JsonField& names) {
  std::vector<std::string> parts;
  for (const JsonField& name : names.items()) parts.push_back(name.text());
  if (parts.empty()) names.fail("names no shader part");
  return parts;
}

void readPasses(const JsonField& data, Description& description) {
  const std::vector<JsonField> textures = data.list("Textures");
  for (const JsonField& record : data.list("Pass")) {
    // The reference is good for this round only, since the next emplace_back may move the passes.
    Description::Pass& pass = description.passes.emplace_back();
    pass.textures = readTextures(record, textures);
    pass.vertex_parts = readParts(record["VertexShaderParts"]);
    pass.fragment_parts = readParts(record["FragmentShaderParts"]);
    if (description.type == "GPU") {
      pass.uniforms = readUniforms(record);
    } else {
      for (const JsonField& entry : record.list("Parameters"))
        readModifierRecord(entry, description.modifier);
    }
  }
}

Description readRoot(const JsonField& root) {
  Description description;
  description.type = root["Type"].text();
  if (description.type != "CPU" && description.type != "GPU") root["Type"].fail(R"(is not "CPU" or "GPU")");
  // The spawn and life types stay plain text here. ParticleNode::SetSpwanAndLifeType looks such
  // words up and warns of unknown ones.
  description.spawn_type = root.find("SpwanType", &JsonField::text);
  description.life_type = root.find("LifeType", &JsonField::text);
  description.particle_width = root.find("ParticleWidth", &JsonField::number);
  description.particle_height = root.find("ParticleHeight", &JsonField::number);

  const JsonField data = root["Data"];
  description.alpha_mode = data.find("AlphaMode", &JsonField::text);
  if (const auto transform = data.find("Transform")) description.transform = readTransform(*transform);
  for (const JsonField& record : data.list("Affector")) description.affectors.push_back(readAffector(record));
  readPasses(data, description);
  return description;
}

}  // namespace

Description readDescription(JsonCache& files, const std::string& path) {
  try {
    const auto document = files.LaodJsonFile(path);
    if (!document) throw ResourceError(path + ": there is no particle description");
    // Tested after the load, so a path that leads nowhere is reported as such, whatever its name
    // looks like.
    if (!hasExtension(path))
      throw ResourceError(path + ": the name of a particle description needs an extension");
    // Stays inside the try, so a JSON exception raised while the fields are read becomes a
    // ResourceError just like one from the load.
    return readRoot(JsonField(*document, path));
  } catch (const nlohmann::json::exception&) {
    throw ResourceError(path + ": the particle description is malformed");  // The cache has logged where.
  }
}

}  // namespace kelsa::dorviknode::particlenode
