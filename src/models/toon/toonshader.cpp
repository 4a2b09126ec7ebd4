/*
 * Turns a toon type into material text and mesh parameters. Parse stores the include text, formats
 * a block for each render path and resolves the properties, which loads their textures at that
 * point. GetMatSrc then joins the text, and InitProperty copies the resolved values to a render
 * object.
 */
#include "models/toon/toonshader.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/engine.h"

namespace kelsa {
namespace {

using namespace engine;

// Field {1} appears twice, so both header lines carry the same render name. Braces inside the
// arguments are copied as they are, since fmt parses only the template.
constexpr char kRenderPathBlock[] = R"(#{0} {1}
#MATERIAL_DEFINE {1}
  RENDER_QUEUE = {2}
  COLOR_MASK = {3}
  ALPAH_MODE = {4}
  DRAW_MODE = {5}
  STENCIL_MODE = {6}

  VERTEX_SHADER =
  {7}
  FRAGMENT_SHADER =
  {8}
#END_DEFINE

)";

}  // namespace

// A second call replaces the include text and properties of the same name, but its blocks are
// appended to the earlier ones.
void toonshader::Parse(const toontype::ShaderType* tb, std::span<const toontype::Property> tbpro) {
  if (tb) {
    if (tb->IncludeStr) SetIncudeStr(*tb->IncludeStr);
    for (const toontype::RenderPath& path : tb->RenderPaths) AddRenderStr(path);
  }
  AddProperties(tbpro);
}

void toonshader::AddRenderStr(const toontype::RenderPath& record) {
  renderstr.push_back(fmt::format(
      kRenderPathBlock, record.renderPathName, record.renderName, record.trasnparentStr, record.colorModeStr,
      record.alphaModeStr, record.drawModeStr, record.stencilModeStr,
      vertexshaderstr.value_or(record.vertexShaderStr), fragshaderstr.value_or(record.fragShaderStr)));
}

std::string toonshader::GetMatSrc() const {
  std::string text = strInclude.value_or("");
  for (const std::string& block : renderstr) text += block;
  return text;
}

void toonshader::AddProperty(const std::string& slotname, const std::string& t,
                             std::optional<Parameter> val) {
  // The entry is kept even without a value: InitProperty then skips it, while SetVal can still
  // find its slot.
  slots[slotname] = {context_.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, slotname), t,
                     std::move(val)};
}

void toonshader::AddProperties(std::span<const toontype::Property> list) {
  for (const auto& [slot, type, value] : list) AddProperty(slot, type, GetValByType(type, value));
}

// get_if gives null for a kind that is not held, so the type name and the kind must both match.
// Extra list elements are ignored: "vec1" with {3, 4} gives 3.
std::optional<Parameter> toonshader::GetValByType(std::string_view t, const toontype::RawValue& val) const {
  const auto* path = std::get_if<std::string>(&val);
  const auto* number = std::get_if<float>(&val);
  const auto* list = std::get_if<std::vector<float>>(&val);
  if (t == "2d" && path) {
    // A null texture falls through to the nullopt at the end.
    if (TexturePtr texture = CreateTex(*path)) return texture;
  }
  if ((t == "vec4" || t == "color") && list && list->size() >= 4)
    return Vec4((*list)[0], (*list)[1], (*list)[2], (*list)[3]);
  if (t == "vec1" && number) return *number;
  if (t == "vec1" && list && !list->empty()) return list->front();
  return std::nullopt;
}

TexturePtr toonshader::CreateTex(const std::optional<std::string>& strpath) const {
  if (!strpath) return nullptr;
  return context_.engine.graphics.loadTexture(
      {*strpath, {.wrap_s = TextureWrap::TW_REPEAT, .filter = TextureFilter::TF_LINEAR_MIPMAP_LINEAR}});
}

void toonshader::InitProperty(RenderObjectEntity& render) const {
  for (const auto& [name, entry] : slots) {
    if (entry.value) render.SetParameter(entry.slot, *entry.value);
  }
}

void toonshader::SetVal(RenderObjectEntity& render, const std::string& slotname, Parameter val) const {
  if (!slots.contains(slotname)) throw std::out_of_range("the toon shader has no property " + slotname);
  render.SetParameter(slots.at(slotname).slot, std::move(val));
}

}  // namespace kelsa
