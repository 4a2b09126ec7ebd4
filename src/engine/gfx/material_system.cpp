/*
 * Turns material files or generated text into compiled materials that their users share. Loading
 * goes through a cache by path or by text, and a new material is parsed, then compiled definition
 * by definition, with a caster and shadowed variants where the source asks for them. Programs have
 * a cache of their own, keyed by the assembled text of both stages, so definitions that differ
 * just in state or defaults share one. A ResourceError on the way becomes a log line and a null
 * pointer.
 */
#include "engine/gfx/material_system.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/cache.h"
#include "engine/core/file_system.h"
#include "engine/core/resource_error.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader_assembly.h"

namespace kelsa::engine {
namespace {

// Both sides of a surface cast a shadow. The queue stays, since it says which map the object goes into.
MaterialSource::Definition casterOf(const MaterialSource& source) {
  // The first definition lends its vertex parts, mesh scale and defaults, whichever one the light
  // picks.
  MaterialSource::Definition caster = source.definitions.front();
  caster.fragment_parts = source.shadow_parts;
  caster.state = {};
  caster.state.queue = source.definitions.front().state.queue;
  caster.state.depth_test = caster.state.depth_mask = true;
  return caster;
}

bool receivesShadows(const MaterialSource& source) {
  return std::ranges::any_of(source.parts, [](const auto& part) {
    // Just this spelling counts, and a part counts even if no definition uses it.
    return part.second.glsl.find("#ifdef SHADOWS") != std::string::npos;
  });
}

}  // namespace

MaterialPtr MaterialSystem::load(const RenderObjectMaterialMetadata& metadata) {
  try {
    if (const auto* file = std::get_if<PathMetadata>(&metadata)) {
      return findOrMake(by_path_, file->path, [&] { return compile(readSource(file->path)); });
    }
    const std::string& text = std::get<StringBufferMetadata>(metadata).text;
    return findOrMake(by_text_, text,
                      [&] { return compile(parseMaterial(files_, "generated material", text)); });
  } catch (const ResourceError& error) {
    log_.ERROR(error.what());
    return nullptr;
  }
}

bool MaterialSystem::PreloadMaterial(const std::string& path) {
  // The map holds a share, so the material outlasts collect; a failed load leaves null there.
  return (preloaded_[path] = load(PathMetadata{path})) != nullptr;
}

void MaterialSystem::collect() {
  dropUnheld(by_path_);
  dropUnheld(by_text_);
  // Programs go last, because the materials dropped above may have held them.
  dropUnheld(programs_);
}

// A file with N in place of the first number of the name serves every such number.
MaterialSource MaterialSystem::readSource(const std::string& path) const {
  if (const auto text = files_.ReadFile(path)) return parseMaterial(files_, path, *text);

  constexpr std::string_view kDigits = "0123456789";
  // The search starts after the last slash or colon, so numbers in folders stay. The path
  // "lib2/blur12_4" gives the number 12 and the file "lib2/blurN_4".
  const std::size_t first = path.find_first_of(kDigits, path.find_last_of("/:") + 1);
  if (first != path.npos) {
    const std::string number = path.substr(first, path.find_first_not_of(kDigits, first) - first);
    const std::string general = std::string(path).replace(first, number.size(), "N");
    if (const auto text = files_.ReadFile(general)) {
      MaterialSource source = parseMaterial(files_, general, *text);
      source.macros.insert(0, fmt::format("#define PATH_NUMBER {}\n", number));
      return source;
    }
  }
  throw ResourceError(fmt::format("{}: cannot read the material", path));
}

MaterialPtr MaterialSystem::compile(MaterialSource source) {
  auto material = std::make_shared<Material>();
  material->by_light = source.by_light;
  // Techniques keep the order of the definitions, since by_light indexes this list and the
  // shadowed one alike.
  for (const auto& definition : source.definitions)
    material->techniques.push_back(compile(source, definition));
  // The caster is compiled before SHADOWS joins the macros below, so it is built without it.
  if (!source.shadow_parts.empty()) material->caster = compile(source, casterOf(source));
  if (receivesShadows(source)) {
    source.macros += "#define SHADOWS\n";
    for (const auto& definition : source.definitions)
      material->shadowed.push_back(compile(source, definition));
  }
  return material;
}

Technique MaterialSystem::compile(const MaterialSource& source,
                                  const MaterialSource::Definition& definition) {
  const std::pair glsl(assembleShader(source, definition, ShaderStage::Vertex),
                       assembleShader(source, definition, ShaderStage::Fragment));
  if (source.output) log_.debug_log("%s\n%s\n%s", definition.place, glsl.first, glsl.second);

  Technique technique{definition.state, definition.mesh_scale};
  try {
    technique.program = findOrMake(programs_, glsl, [&] {
      return std::make_shared<const Program>(graphics_.activate(), *this, glsl.first, glsl.second);
    });
  } catch (const CompileError& error) {
    // As a ResourceError the failure reaches the handler in load, with the definition's place and
    // name added.
    throw ResourceError(fmt::format("{}: {} does not compile: {}", definition.place, definition.name,
                                    locateMessages(source, error.what())));
  }
  for (const auto& [name, numbers] : definition.defaults) {
    technique.defaults.set(NewParameterSlot(SlotKind::UNIFORM, name), numbers);
  }
  technique.uses_camera = technique.program->reads(ShaderEntity::CAMERA_VIEWPROJ) ||
                          technique.program->reads(ShaderEntity::CAMERA_PROJECTION);
  return technique;
}

}  // namespace kelsa::engine
