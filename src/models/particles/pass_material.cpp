#include "models/particles/pass_material.h"

#include <fmt/core.h>

namespace kelsa::dorviknode::particlenode {
namespace {

constexpr std::string_view kLibraries[] = {
    "billboardtransform", "emittersoftinout", "emitteroutputs",  "emitterspeed",      "emitterstretch",
    "emittersize",        "emitterage",       "emittercolor",    "transform",         "emitteruv",
    "sampling",           "outputs",          "emitter_stretch", "emittervertex_cpu", "emitterfragmet_cpu"};

constexpr char kDefaultAlphaMode[] = "{ ALPAH_BLEND, SRC_ALPHA, ONE_MINUS_SRC_ALPHA , SRC_ALPHA, ONE }";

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

std::string partLines(const std::vector<std::string>& parts) {
  std::string lines;
  for (const std::string& part : parts) lines += fmt::format("\"{}\",\n", part);
  return lines;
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

}  // namespace kelsa::dorviknode::particlenode
