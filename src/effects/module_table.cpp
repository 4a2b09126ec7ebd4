/*
 * Finds the module for a resource path and lists the short names on offer. Lookup runs the names
 * through modulePath and compares the results with the path asked for, so names and paths follow
 * one rule. The fixed table is searched first, then the image filters.
 */
#include "effects/module_table.h"

#include "effects/face/pfacelifting.h"
#include "effects/filters/image_filter.h"
#include "effects/post/modules.h"
#include "effects/post/radialblur.h"
#include "effects/post/rgbseperate.h"
#include "engine/scene/engine.h"

namespace kelsa {
namespace {

struct PostEffectInfo {
  std::string_view name;
  ModulePtr (*make)();
  bool listed = true;  ///< False for a module that is of no use without its controller.
};

// Gives a default-constructible module the same plain function signature as makeBloom and its
// like, so both fit `make`.
template <class Module>
ModulePtr make() {
  return std::make_unique<Module>();
}

constexpr PostEffectInfo kPostEffects[] = {
    {"posteffect/alphachange", makeAlphaChange},
    {"posteffect/bloom", makeBloom},
    {"posteffect/clipart", makeClipArt},
    {pfacelifting::kName, make<pfacelifting>, /*listed=*/false},
    {"posteffect/fastblur", makeFastBlur},
    {"posteffect/glyph", makeGlyph},
    {"posteffect/hsladj", makeHslAdj},
    {"posteffect/invert", makeInvert},
    {"posteffect/laplacesharp", makeLaplaceSharp},
    {"posteffect/lut", makeLut},
    {"posteffect/mlaa", makeMlaa},
    {"posteffect/pdenoise", makePDenoise},
    {"posteffect/radialblur", make<radialblur>},
    {"posteffect/rgbseperate", make<rgbseperate>},
    {"posteffect/tunes", makeTunes},
};

std::string nameOf(const FilterInfo& filter) {
  return "filter/" + std::string(filter.name);
}

ModulePtr loadModule(std::string_view resource_path) {
  // Brings the spellings to one form: "comm:/script/filter/sobel.ext" loses its extension, then
  // the slash after the colon, and equals modulePath("filter/sobel"). Just one slash is removed.
  std::string path = std::filesystem::path(resource_path).replace_extension();
  if (path.starts_with("comm:/")) path.erase(path.find('/'), 1);
  for (const PostEffectInfo& effect : kPostEffects) {
    if (modulePath(effect.name) == path) return effect.make();
  }
  for (const FilterInfo& filter : imageFilters()) {
    // The module refers to the row itself, which lives in a static table and so outlasts it.
    if (modulePath(nameOf(filter)) == path) return std::make_unique<ImageFilter>(filter);
  }
  return nullptr;
}

}  // namespace

void installPostEffects(engine::Engine& engine) {
  engine.load_post_effect = loadModule;
}

std::vector<std::string> listModules() {
  std::vector<std::string> names;
  for (const PostEffectInfo& effect : kPostEffects) {
    // An unlisted module can still be loaded by its path.
    if (effect.listed) names.emplace_back(effect.name);
  }
  for (const FilterInfo& filter : imageFilters()) names.push_back(nameOf(filter));
  return names;
}

std::string modulePath(std::string_view name) {
  return (name.starts_with("posteffect/") ? "comm:script/dorvikutility/" : "comm:script/") +
         std::string(name);
}

}  // namespace kelsa
