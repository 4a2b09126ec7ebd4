/*
 * Draws the scene in one pass whose uniforms come from the effect's public fields. One table ties
 * the script name of each vector field to its uniform and its member. Initialize turns the table
 * into pairs of slot and member, setField looks names up in it, and Process sends the current
 * values before it draws, so a changed field shows in the next draw.
 */
#include "effects/post/rgbseperate.h"

#include "effects/pass.h"
#include "effects/post/fields.h"

namespace kelsa {
namespace {

using namespace engine;

struct VectorField {
  std::string_view name;
  std::string_view slot;
  // A pointer to member, not an address, so that one constant table serves every instance.
  Vec2 rgbseperate::*member;
};

constexpr VectorField kVectorFields[] = {
    {"UseBorder", "UNIFORM_USE_BORDER", &rgbseperate::UseBorder},
    {"ScaleR", "UNIFORM_SCALE_R", &rgbseperate::ScaleR},
    {"ScaleG", "UNIFORM_SCALE_G", &rgbseperate::ScaleG},
    {"ScaleB", "UNIFORM_SCALE_B", &rgbseperate::ScaleB},
    {"OffsetR", "UNIFORM_OFFSET_R", &rgbseperate::OffsetR},
    {"OffsetG", "UNIFORM_OFFSET_G", &rgbseperate::OffsetG},
    {"OffsetB", "UNIFORM_OFFSET_B", &rgbseperate::OffsetB},
};

}  // namespace

int rgbseperate::Initialize(PostEffectEntity& host, Vec2 /*size*/) {
  for (const VectorField& field : kVectorFields)
    uniforms_.emplace_back(uniformSlot(host, field.slot), field.member);
  TEXTURE_SCREEN = uniformSlot(host, "TEXTURE_SCREEN");
  for (const char* name : {"ATTRIBUTE_COORDNATE_R", "ATTRIBUTE_COORDNATE_G", "ATTRIBUTE_COORDNATE_B"}) {
    internalSlot(host, name);
  }
  material_ = host.CreateRenderObject("comm:/documents/material/rgbseperate.material");
  return Queue;
}

void rgbseperate::Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
                          RenderTargetEntity& Output) {
  startPass(*material_, Output);
  // Has a name so that it lasts past Draw; an unnamed temporary would end with this line.
  const ScopedWrap wrap(*Scene.GetAttachment(), WrapS, WrapT);
  material_->SetParameter(TEXTURE_SCREEN, Scene.GetAttachment());
  for (const auto& [slot, member] : uniforms_) material_->SetParameter(slot, this->*member);
  material_->Draw(pipeline);
}

bool rgbseperate::setField(std::string_view name, const ScriptValue& value) {
  for (const VectorField& field : kVectorFields) {
    if (field.name == name) return storeField(&(this->*field.member), value);
  }
  return storeField({{"WrapS", &WrapS}, {"WrapT", &WrapT}}, name, value);
}

void rgbseperate::SetWrap(TextureWrap s, TextureWrap t) {
  WrapS = s;
  WrapT = t;
  // The comparisons become 1 or 0 per axis: clamping to the border on s alone gives (1, 0).
  UseBorder = Vec2(s == TextureWrap::TW_CLAMP_TO_BORDER, t == TextureWrap::TW_CLAMP_TO_BORDER);
}

}  // namespace kelsa
