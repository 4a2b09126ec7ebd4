/*
 * Loads a glTF file through the engine's file system and hands out its accessors as arrays of
 * floats, vectors or matrices. parse looks at the raw JSON first, for nesting, version and
 * required extensions, and only then lets the library read the file. readAccessor goes from
 * accessor to buffer view to buffer, and readRun checks each index and length on that path before
 * it touches a byte. Every number passes through float on the way, indices included, which is why
 * element counts stop at kMaxElements. Failures of these checks surface as ResourceError.
 */
#include "engine/model/gltf_data.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/excerpt.h"
#include "engine/core/file_system.h"
#include "engine/core/json_text.h"
#include "engine/core/math.h"

namespace kelsa::engine::gltf_data {
namespace {

constexpr std::size_t kFloatSize = sizeof(float);

// Routes the library's file access, such as buffers kept beside the model, through FileSystem.
// Paths pass unchanged, and the writing callback is null because loading writes nothing. The
// callbacks hold a bare pointer, so `files` must outlive the loader.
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

template <class T>
float numberAt(const unsigned char* bytes, bool normalized) {
  T number;
  // Copied rather than cast, because the bytes need not be aligned for T.
  std::memcpy(&number, bytes, sizeof number);
  const auto value = static_cast<float>(number);
  if (!normalized || std::is_floating_point_v<T>) return value;
  // Maps the integer range to 0..1 or -1..1. A signed byte of -128 gives -128 / 127, just below
  // -1, hence the limit; an unsigned 255 gives exactly 1.
  return std::max(value / static_cast<float>(std::numeric_limits<T>::max()), -1.0F);
}

struct NumberType {
  int code;
  std::size_t size;
  float (*read)(const unsigned char*, bool normalized);
};

// A component type without a row here is refused by readRun. Each size must match the type its
// reader copies.
constexpr NumberType kNumberTypes[] = {{TINYGLTF_COMPONENT_TYPE_BYTE, 1, numberAt<std::int8_t>},
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 1, numberAt<std::uint8_t>},
                                       {TINYGLTF_COMPONENT_TYPE_SHORT, 2, numberAt<std::int16_t>},
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 2, numberAt<std::uint16_t>},
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, numberAt<std::uint32_t>},
                                       {TINYGLTF_COMPONENT_TYPE_FLOAT, 4, numberAt<float>}};

/// `count` elements of `width` numbers in a buffer view.
struct Run {
  int view;
  // In bytes from the start of the view, not of the buffer.
  std::size_t offset;
  std::size_t count;
  // Numbers in one element, such as 3 for a Vec3 and 16 for a Mat4.
  std::size_t width;
  int number_type;
  bool normalized = false;
};

std::vector<float> readRun(const Gltf& gltf, const Run& run) {
  const auto* type = std::ranges::find(kNumberTypes, run.number_type, &NumberType::code);
  require(type != std::end(kNumberTypes), "an accessor has an unknown component type");
  const auto& view = item(gltf.bufferViews, run.view, "buffer view");
  const auto& buffer = item(gltf.buffers, view.buffer, "buffer").data;
  // Compares with what is left after the offset instead of adding the two, since a sum of huge
  // values could wrap round and pass.
  require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset,
          "a buffer view ends beyond its buffer");
  const std::size_t element = run.width * type->size;
  // A stride of 0 means tightly packed. Three floats make an element of 12 bytes, so stride 0
  // becomes 12, while an interleaved stride of 32 stays.
  const std::size_t stride = std::max(view.byteStride, element);
  // The last element needs only its own bytes, not a full stride: three elements of 12 bytes at
  // stride 32 take 2 * 32 + 12 = 76. Zero is ruled out first, as count - 1 would wrap.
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
  // Matters for toIndex too: NaN fails both of its comparisons and would get through as an index.
  require(std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); }),
          "an accessor holds a number that is not finite");
  return numbers;
}

/// All of a text file; of a binary one the first chunk, which has its length at byte 12 and starts at
/// byte 20.
std::string_view jsonOf(std::string_view file) {
  // A binary file too short for its headers comes back whole and is left for the parsers to
  // reject.
  if (!file.starts_with("glTF") || file.size() < 20) return file;
  std::uint32_t length = 0;
  std::memcpy(&length, &file[12], sizeof length);
  // substr stops at the end of the file, so a length that claims more does no harm here.
  return file.substr(20, length);
}

// The library copies "extras" by recursion, so endless nesting would overflow the stack.
void requireShallow(std::string_view json) {
  constexpr int kMaxNesting = 64;
  require(nestsWithin(json, kMaxNesting), "its JSON is nested too deeply");
}

constexpr char kVersionOne[] = "glTF 1.0, which is not read";

/// What the reader does with an extension that a file requires: nothing for one that changes only what is
/// not read (materials, textures and lights, which the model's configuration gives), else a refusal.
struct RequiredExtension {
  std::string_view name;  ///< Or the start of the names.
  // Empty when the extension can be ignored.
  std::string_view refusal;
};

constexpr RequiredExtension kKnownExtensions[] = {
    {"KHR_mesh_quantization", ""},
    {"KHR_materials_", ""},
    {"KHR_texture_", ""},
    {"EXT_texture_", ""},
    {"KHR_lights_punctual", ""},
    {kDraco, kNoDraco},
    {"EXT_meshopt_compression", "holds compressed (meshopt) meshes, which are not read"},
    {"KHR_meshopt_compression", "holds compressed (meshopt) meshes, which are not read"},
};

// The first row whose name begins the extension decides, so "KHR_materials_" covers the whole
// family. An extension that matches no row is refused by name.
void requireKnown(std::string_view extension) {
  const auto* known = std::ranges::find_if(
      kKnownExtensions, [&](const RequiredExtension& entry) { return extension.starts_with(entry.name); });
  if (known == std::end(kKnownExtensions)) {
    throw ResourceError(fmt::format("requires the extension {}, which is not read", excerpt(extension)));
  }
  require(known->refusal.empty(), known->refusal);
}

// Files may give the version as a number or a string. The dot keeps a string such as "10" from
// counting as version 1.
bool isVersionOne(const nlohmann::json& version) {
  if (version.is_number()) return version == 1;
  return version.is_string() && (version == "1" || version.get_ref<const std::string&>().starts_with("1."));
}

// The library would misread both: a file of glTF 1.0 as one without triangles, and one whose meshes are
// compressed as broken.
void requireReadable(const std::string& file) {
  // The binary header has its version at byte 4, so this is settled before any JSON is parsed.
  if (file.starts_with("glTF") && file.size() >= 8) {
    std::uint32_t version = 0;
    std::memcpy(&version, &file[4], sizeof version);
    require(version != 1, kVersionOne);
  }
  // Only these two members are kept, so a large buffer inside the text costs no memory here.
  const auto head = [](int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    // Depth 1 holds the keys of the outermost object, and a refused key takes its value with it.
    // Deeper events all pass, so the members inside "asset" survive.
    return depth != 1 || event != nlohmann::json::parse_event_t::key || parsed == "asset" ||
           parsed == "extensionsRequired";
  };
  // The last argument turns exceptions off: broken text yields a discarded value, which is not an
  // object and returns just below.
  const auto json = nlohmann::json::parse(jsonOf(file), head, false);
  if (!json.is_object()) return;  // The library says what is wrong with it.
  if (const auto asset = json.find("asset"); asset != json.end() && asset->is_object()) {
    if (const auto version = asset->find("version"); version != asset->end())
      require(!isVersionOne(*version), kVersionOne);
  }
  if (const auto required = json.find("extensionsRequired"); required != json.end() && required->is_array()) {
    for (const auto& name : *required) {
      if (name.is_string()) requireKnown(name.get_ref<const std::string&>());
    }
  }
}

}  // namespace

Gltf parse(const FileSystem& files, const std::string& path) {
  auto bytes = files.ReadFile(path);
  // The library takes the length as an unsigned int, so a larger file would have its size cut.
  require(bytes && bytes->size() <= std::numeric_limits<unsigned>::max(), "cannot read the file");
  requireShallow(jsonOf(*bytes));
  requireReadable(*bytes);
  // Taken before the padding, so the library is told the true length and the added zeros lie
  // beyond it.
  const auto size = static_cast<unsigned>(bytes->size());
  bytes->append(8, '\0');  // The library's check of the binary chunk forgets the chunk's own header.

  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks(callbacksFor(files));
  loader.SetImageLoader([](auto...) { return true; },
                        nullptr);  // The model's configuration names the textures.
  // "models/a/b.gltf" gives "models/a/". Without a separator npos + 1 wraps to 0, which gives an
  // empty folder.
  const std::string folder = path.substr(0, path.find_last_of("/:") + 1);
  Gltf gltf;
  std::string error;
  std::string warning;
  const bool parsed =
      bytes->starts_with("glTF")
          ? loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                        reinterpret_cast<const unsigned char*>(bytes->data()), size, folder)
          : loader.LoadASCIIFromString(&gltf, &error, &warning, bytes->data(), size, folder);
  require(parsed, "not a whole glTF file: " + excerpt(error));
  return gltf;
}

// Expects a finite number. The comparison is exact for counts up to kMaxElements, and a count of 0
// refuses every number.
std::uint32_t toIndex(float number, std::size_t count, std::string_view what) {
  if (number < 0.0F || number >= static_cast<float>(count)) {
    throw ResourceError(fmt::format("{} {} is out of range", what, number));
  }
  return static_cast<std::uint32_t>(number);
}

template <class T>
std::vector<T> readAccessor(const Gltf& gltf, int index) {
  // T must consist of packed floats and nothing else: the width comes from its size, 12 / 4 = 3
  // for a Vec3, and memcpy fills it below.
  constexpr std::size_t kWidth = sizeof(T) / kFloatSize;
  const auto& accessor = item(gltf.accessors, index, "accessor");
  // The count is limited here because an accessor without a buffer view allocates by count alone,
  // with no buffer to check it against.
  if (tinygltf::GetNumComponentsInType(accessor.type) != kWidth || accessor.count > kMaxElements) {
    throw ResourceError(fmt::format("accessor {} has the wrong type or size", index));
  }
  const auto elements = [&](int view, std::size_t offset, std::size_t count) {
    const auto numbers =
        readRun(gltf, {view, offset, count, kWidth, accessor.componentType, accessor.normalized});
    // Allocated only after readRun has accepted the count, so an absurd sparse count throws before
    // it costs memory.
    std::vector<T> read(count);
    std::memcpy(static_cast<void*>(read.data()), numbers.data(), count * sizeof(T));
    return read;
  };
  // glTF defines an accessor without a buffer view as all zeros, usually with sparse changes on
  // top.
  auto values = accessor.bufferView < 0 ? std::vector<T>(accessor.count, T(0.0F))
                                        : elements(accessor.bufferView, accessor.byteOffset, accessor.count);
  if (const auto& sparse = accessor.sparse; sparse.isSparse) {
    const auto changes = elements(sparse.values.bufferView, sparse.values.byteOffset, sparse.count);
    // The places are read as floats as well, exact up to kMaxElements. There is one for each
    // changed value, and if a place occurs twice the later value stays.
    const auto places = readRun(gltf, {sparse.indices.bufferView, std::size_t(sparse.indices.byteOffset),
                                       changes.size(), 1, sparse.indices.componentType});
    for (std::size_t i = 0; i < changes.size(); ++i)
      values[toIndex(places[i], values.size(), "sparse index")] = changes[i];
  }
  return values;
}

// The template's body is in this source file, so callers elsewhere can link only the types listed
// here; a new T needs its own line.
template std::vector<float> readAccessor(const Gltf&, int);
template std::vector<Vec2> readAccessor(const Gltf&, int);
template std::vector<Vec3> readAccessor(const Gltf&, int);
template std::vector<Vec4> readAccessor(const Gltf&, int);
template std::vector<Mat4> readAccessor(const Gltf&, int);

}  // namespace kelsa::engine::gltf_data
