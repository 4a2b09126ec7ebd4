/*
 * Fills the two toon tables. shader() formats the pieces of a material definition for a family,
 * and wrapper() joins textures and numbers to an entry of shaderTypes(), so the first use of the
 * wrapper table also builds the shader table. Both are local statics: they are built once, and the
 * shader table, finished first, outlives the wrappers that point into it.
 */
#include "models/toon/toon_types.h"

#include <fmt/core.h>

#include "models/toon/toondefined.h"

namespace kelsa::toontype {
namespace {

// What the shaders of one family share. `includes` is a function pointer, so the constants can be
// constexpr while the text is built at run time.
struct Family {
  std::string (*includes)();
  const char* vertex;
  const char* fragment;
};

constexpr Family kSkin{toondefined::skin_includeStr, "CharaSkinVertexDir", "CharaSkinFragment"};
constexpr Family kHair{toondefined::hair_includeStr, "CharaHairVertexDir", "CharaHairSimpleFragment"};

// Doubled braces come out of fmt as single ones. For the name "HadaBlend" and alpha "BLEND" the
// render name is SimpleDirectionHadaBlend and the alpha mode {ALPAH_BLEND, SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA, ONE, ONE}.
ShaderType shader(const Family& family, std::string_view name, const char* queue, std::string_view colors,
                  std::string_view alpha, std::string_view cull, std::string_view depth_mask) {
  const RenderPath path{
      "LIGHTING_DIRECTION_FORWARD_SINGLE",
      fmt::format("SimpleDirection{}", name),
      queue,
      fmt::format("COLOR_{}", colors),
      fmt::format("{{ALPAH_{}, SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ONE, ONE}}", alpha),
      fmt::format("{{CULL_FACE_{}, DEPTH_MASK_{}, DEPTH_TEST_ON, DEPTH_FUNCTION_LEQUAL}}", cull, depth_mask),
      "{STENCIL_OFF}",
      fmt::format(
          R"({{"Base2DCoordinate", "TransfromWorldPosition", "DirectionLightVertex", "{}", "VertexOutput"}})",
          family.vertex),
      fmt::format(R"({{"{}", "FragmentOutput"}})", family.fragment)};
  return {family.includes(), {path}};
}

// `specular` decides on two properties together, the sampler and Specular_Power: nine properties
// with it, seven when it is null.
WrapperType wrapper(const char* shader_type, const char* diffuse, const char* ramp, float falloff,
                    const char* specular = nullptr) {
  const std::string folder = "comm:documents/tex/cartoon/";
  const std::vector<float> white = {1, 1, 1, 1};
  std::vector<Property> properties = {{"TEXTURE_DIFFUSE", "2d", folder + diffuse},
                                      {"TEXTURE_SKIN", "2d", folder + ramp},
                                      {"TEXTURE_RIM", "2d", folder + "FO_RIM1.tga"}};
  if (specular) properties.push_back({"TEXTURE_SPECSAMPLER", "2d", folder + specular});
  properties.push_back({"Main_Color", "color", white});
  properties.push_back({"Shadow_Color", "color", white});
  if (specular) properties.push_back({"Specular_Power", "vec1", 20.0F});
  properties.push_back({"Gamma_Value", "vec1", toondefined::gammavalue});
  properties.push_back({"FallofPower_Value", "vec1", falloff});
  // A shader name that the table lacks makes at() throw std::out_of_range on the first call of
  // wrapperTypes(). The address stays valid because map nodes do not move and the table is const.
  return {std::move(properties), &shaderTypes().at(shader_type)};
}

}  // namespace

// The two "_ds" rows turn culling off, so both sides of a surface are drawn. Only
// chara_akarami_blend leaves the depth buffer unwritten.
const std::map<std::string, ShaderType>& shaderTypes() {
  static const std::map<std::string, ShaderType> kTypes = {
      // Family, name, queue, colour mask, blending, culling, depth mask.
      {"chara_hada", shader(kSkin, "Hada", "OPAQUE", "RGBA", "OFF", "BACK", "ON")},
      {"chara_hada_blend", shader(kSkin, "HadaBlend", "TRANSPARENT+1", "RGBA", "BLEND", "BACK", "ON")},
      {"chara_eye", shader(kSkin, "Eye", "OPAQUE", "RGBA", "OFF", "BACK", "ON")},
      {"chara_eye_blend", shader(kSkin, "EyeBlend", "OPAQUE+1", "RGBA", "BLEND", "BACK", "ON")},
      {"chara_eyelash_blend", shader(kSkin, "EyeLashBlend", "OPAQUE+2", "RGBA", "BLEND", "BACK", "ON")},
      {"chara_akarami_blend", shader(kSkin, "AkaramiBlend", "OPAQUE+3", "RGBA", "BLEND", "BACK", "OFF")},
      {"chara_hair", shader(kHair, "Hair", "OPAQUE", "RGBA", "OFF", "BACK", "ON")},
      {"chara_hair_ds", shader(kHair, "HairDs", "OPAQUE", "RGB", "OFF", "OFF", "ON")},
      {"chara_fuku", shader(kHair, "FuKu", "OPAQUE", "RGBA", "OFF", "BACK", "ON")},
      {"chara_fuku_ds", shader(kHair, "FuKuDs", "OPAQUE", "RGBA", "OFF", "OFF", "ON")},
  };
  return kTypes;
}

// Entries may share a shader and differ in textures, as face and skin1 do, or share a texture and
// differ in shader, as eyebase and eyeline do.
const std::map<std::string, WrapperType>& wrapperTypes() {
  static const std::map<std::string, WrapperType> kTypes = {
      {"body", wrapper("chara_fuku_ds", "body_01.tga", "FO_CLOTH1.tga", 0.3F, "body_01_SPEC.tga")},
      {"hair", wrapper("chara_hair_ds", "hair_01.tga", "FO_CLOTH1.tga", 0.3F, "hair_01_SPEC.tga")},
      {"face", wrapper("chara_hada", "face_00.tga", "FO_SKIN1.tga", 1.0F)},
      {"skin1", wrapper("chara_hada", "skin_01.png", "FO_SKIN1.tga", 1.0F)},
      {"mat_cheek", wrapper("chara_akarami_blend", "cheek_00.tga", "FO_SKIN1.tga", 1.0F)},
      {"eyebase", wrapper("chara_eye", "eyeline_00.tga", "FO_SKIN1.tga", 1.0F)},
      {"eyeline", wrapper("chara_eyelash_blend", "eyeline_00.tga", "FO_SKIN1.tga", 1.0F)},
      {"eye_l1", wrapper("chara_eye_blend", "eye_iris_L_00.tga", "FO_SKIN1.tga", 1.0F)},
      {"eye_r1", wrapper("chara_eye_blend", "eye_iris_R_00.tga", "FO_SKIN1.tga", 1.0F)},
  };
  return kTypes;
}

}  // namespace kelsa::toontype
