/*
 * Supplies the default table from mesh names to toon types, and the include lines that open a toon
 * material. The table's values must be keys of toontype::wrapperTypes(), or building the mesh
 * throws.
 */
#include "models/toon/toondefined.h"

#include <fmt/core.h>

namespace kelsa::toondefined {
namespace {

// Writes one line per library in list order, twelve in all, with `last` as the twelfth.
std::string includesEndingIn(const char* last) {
  std::string lines;
  for (const char* library :
       {"surfacelighting", "directionlight", "ambientlight", "coordinate", "pointlight", "spotlight",
        "transform", "sampling", "outputs", "linerdepth", "packagedepth", last}) {
    lines += fmt::format("#INCLUDE \"comm:documents/material/shaders/{}.shader\"\n", library);
  }
  return lines;
}

}  // namespace

// Keys are compared character by character, "./data/" included; the model skips a mesh whose name
// differs.
const MeshTable& matuse() {
  static const MeshTable kTable = {
      {"./data/button.mesh", "body"},           {"./data/hair_accce.mesh", "body"},
      {"./data/hairband.mesh", "body"},         {"./data/leg.mesh", "body"},
      {"./data/shirts.mesh", "body"},           {"./data/shirts_sode.mesh", "body"},
      {"./data/shirts_sode_back.mesh", "body"}, {"./data/uwagi.mesh", "body"},
      {"./data/uwagi_bk.mesh", "body"},         {"./data/hair_front.mesh", "hair"},
      {"./data/hair_frontside.mesh", "hair"},   {"./data/tail.mesh", "hair"},
      {"./data/tail_bottom.mesh", "hair"},      {"./data/skin.mesh", "skin1"},
      {"./data/cheek.mesh", "mat_cheek"},       {"./data/blw_def.mesh", "eyeline"},
      {"./data/el_def.mesh", "eyeline"},        {"./data/eye_base_old.mesh", "eyebase"},
      {"./data/eye_def.mesh", "face"},          {"./data/head_back.mesh", "face"},
      {"./data/mth_def.mesh", "face"},          {"./data/eye_l_old.mesh", "eye_l1"},
      {"./data/eye_r_old.mesh", "eye_r1"},
  };
  return kTable;
}

std::string skin_includeStr() {
  return includesEndingIn("charaskin");
}

std::string hair_includeStr() {
  // The include text already ends in a newline, so the one added here leaves an empty line before
  // #OUTPUT.
  return includesEndingIn("charahair") + "\n#OUTPUT TRUE\n";
}

}  // namespace kelsa::toondefined
