/*
 * Writes the material text of a particle pass from lists of shader parts, and searches such a text
 * for the vertex part that reads an attribute. Writing is plain string formatting and touches no
 * files. Searching parses the text and follows the parts that each listed part uses. The two
 * directions share no state and can be called in any order.
 */
#include "models/particles/pass_material.h"

#include <algorithm>
#include <set>

#include <fmt/core.h>

#include "engine/core/resource_error.h"
#include "engine/gfx/material_source.h"

namespace kelsa::dorviknode::particlenode {
namespace {

// Every pass includes all of these, whichever parts it lists. Each entry is a file name without
// its ending, so its spelling has to match the file.
constexpr std::string_view kLibraries[] = {
    "billboardtransform", "emittersoftinout", "emitteroutputs",  "emitterspeed",      "emitterstretch",
    "emittersize",        "emitterage",       "emittercolor",    "transform",         "emitteruv",
    "sampling",           "outputs",          "emitter_stretch", "emittervertex_cpu", "emitterfragmet_cpu"};

// Inserted as a format argument, not as part of the format string, so its braces stay single.
constexpr char kDefaultAlphaMode[] = "{ ALPAH_BLEND, SRC_ALPHA, ONE_MINUS_SRC_ALPHA , SRC_ALPHA, ONE }";

// A doubled brace prints as one. The three bare placeholders take, in order, the alpha mode, the
// vertex lines and the fragment lines; `{}}}` is a placeholder followed by a closing brace.
constexpr std::string_view kDefinition = R"(#LIGHTING_AMBIENT_FORWARD_SINGLE SimpleParticle
#LIGHTING_DIRECTION_FORWARD_SINGLE SimpleParticle
#LIGHTING_POINT_FORWARD_SINGLE SimpleParticle
#LIGHTING_SPOT_FORWARD_SINGLE SimpleParticle
#MATERIAL_DEFINE SimpleParticle
RENDER_QUEUE = TRANSPARENT
COLOR_MASK = COLOR_RGBA
ALPAH_MODE = {}
DRAW_MODE = {{ CULL_FACE_OFF, DEPTH_MASK_OFF, DEPTH_TEST_ON, DEPTH_FUNCTION_LESS }}
STENCIL_MODE = {{ STENCIL_OFF }}
VERTEX_SHADER = {{
{}}}
FRAGMENT_SHADER = {{
{}}}
#END_DEFINE
)";

// Parts a and b give the lines "a", and "b", with a comma and a line break after each, the last
// included. The closing brace of the block thus starts its own line.
std::string partLines(const std::vector<std::string>& parts) {
  std::string lines;
  for (const std::string& part : parts) lines += fmt::format("\"{}\",\n", part);
  return lines;
}

// Searches depth first. `seen` stops parts that use each other from recursing for ever, and a part
// that the source does not know counts as not reading.
bool reads(const engine::MaterialSource& source, const std::string& part, std::string_view attribute,
           std::set<std::string>& seen) {
  const auto found = source.parts.find(part);
  if (found == source.parts.end() || !seen.insert(part).second) return false;
  if (found->second.glsl.find(attribute) != std::string::npos) return true;
  return std::ranges::any_of(found->second.uses,
                             [&](const std::string& used) { return reads(source, used, attribute, seen); });
}

}  // namespace

std::string passMaterial(const std::vector<std::string>& vertex_parts,
                         const std::vector<std::string>& fragment_parts,
                         const std::optional<std::string>& alpha_mode) {
  std::string text;
  for (const std::string_view library : kLibraries) {
    text += fmt::format("#INCLUDE \"comm:documents/material/shaders/{}.shader\"\n", library);
  }
  return text + fmt::format(kDefinition, alpha_mode.value_or(kDefaultAlphaMode), partLines(vertex_parts),
                            partLines(fragment_parts));
}

std::optional<std::string> vertexPartReading(const engine::FileSystem& files, std::string_view text,
                                             std::string_view attribute) {
  try {
    const engine::MaterialSource source = engine::parseMaterial(files, "particle pass", text);
    for (const std::string& part : source.definitions.front().vertex_parts) {
      std::set<std::string> seen;
      // The result is the listed part, not the inner one: if A is listed and uses B, and B reads
      // the attribute, A is returned.
      if (reads(source, part, attribute, seen)) return part;
    }
  } catch (const engine::ResourceError&) {
  }
  return std::nullopt;
}

}  // namespace kelsa::dorviknode::particlenode
