// The colour effects whose fields are material values in other units.

#include <algorithm>
#include <cmath>

#include "effects/pass.h"
#include "effects/post/fields.h"
#include "effects/post/modules.h"

namespace kelsa {
namespace {

using namespace engine;

enum class Unit { Degrees, Percent, Channels };

// One row of an effect's table and its state in one. `name` is what setField looks for, and
// `slot_name` is the uniform it feeds. While `sent` is false, the material has yet to get the
// value.
struct ColourField {
  std::string_view name;
  std::string_view slot_name;
  Unit unit;
  double number = 0;
  Vec3 color{};  ///< In place of the number for Unit::Channels.
  Slot slot{};
  bool sent = false;

  // Degrees become a part of a full turn and keep their sign: 540 gives 0.5 and -90 gives -0.25.
  // Percentages are not clamped, so 150 gives 1.5. Channels go from 0..255 to 0..1.
  [[nodiscard]] Parameter materialValue() const {
    if (unit == Unit::Channels) return color / 255.0F;
    return static_cast<float>(unit == Unit::Degrees ? std::fmod(number / 360, 1.0) : number * 0.01);
  }
};

class ColourEffect : public SinglePassEffect {
 public:
  /// Of two fields that feed one slot and change together, the later one holds.
  ColourEffect(std::string_view material, std::vector<ColourField> fields)
      : material_(material), fields_(std::move(fields)) {}

  int Initialize(PostEffectEntity& host, Vec2 /*size*/) override {
    // The slots come first, because sendParameters writes to them. All rows start unsent, so that
    // call delivers every default.
    for (ColourField& field : fields_) field.slot = uniformSlot(host, field.slot_name);
    object_ = host.CreateRenderObject(effectMaterial(material_));
    sendParameters();
    return queue;
  }

  bool setField(std::string_view name, const ScriptValue& value) override {
    const auto field = std::ranges::find(fields_, name, &ColourField::name);
    if (field == fields_.end()) return false;
    // The unit decides which member takes the value. A value of the wrong kind changes neither the
    // member nor `sent`.
    if (!storeField(field->unit == Unit::Channels ? FieldRef(&field->color) : &field->number, value))
      return false;
    // The new value waits for the sendParameters call before the next draw, so several changes in
    // between cost one update.
    field->sent = false;
    return true;
  }

 private:
  static constexpr int queue = 100;

  // Goes through the table in order, so when two waiting rows share a slot, the later row writes
  // last. A row already sent is passed over, so changing the earlier one alone still takes effect.
  void sendParameters() override {
    for (ColourField& field : fields_) {
      if (!field.sent) object_->SetParameter(field.slot, field.materialValue());
      field.sent = true;
    }
  }

  // A view, not a copy, so the text must outlive the effect. The makers below pass literals.
  std::string_view material_;
  std::vector<ColourField> fields_;
};

ModulePtr makeColourEffect(std::string_view material, std::vector<ColourField> fields) {
  return std::make_unique<ColourEffect>(material, std::move(fields));
}

}  // namespace

ModulePtr makeHslAdj() {
  return makeColourEffect("hsladj", {{"hueAdj", "HSLADJ_HUE", Unit::Degrees},
                                     {"satAdj", "HSLADJ_SAT", Unit::Percent},
                                     {"lumAdj", "HSLADJ_LUM", Unit::Percent}});
}

ModulePtr makeInvert() {
  return makeColourEffect("invert", {{"blendFactor", "BLEND_FACTOR", Unit::Percent, 100}});
}

// Each slot has two rows here, so it can be set under either name. Both rows start with the same
// value, so their order makes no difference to the defaults.
ModulePtr makeTunes() {
  constexpr Vec3 kDark(255, 0, 0), kMiddle(0, 255, 0), kLight(0, 0, 255);
  return makeColourEffect("tunes", {{"colorDark", "COLOR_DARK", Unit::Channels, 0, kDark},
                                    {"colorMiddle", "COLOR_MIDDLE", Unit::Channels, 0, kMiddle},
                                    {"colorLight", "COLOR_LIGHT", Unit::Channels, 0, kLight},
                                    {"blendFactor", "BLEND_FACTOR", Unit::Percent, 100},
                                    {"TUNES_COLOR_DARK", "COLOR_DARK", Unit::Channels, 0, kDark},
                                    {"TUNES_COLOR_MIDDLE", "COLOR_MIDDLE", Unit::Channels, 0, kMiddle},
                                    {"TUNES_COLOR_LIGHT", "COLOR_LIGHT", Unit::Channels, 0, kLight},
                                    {"TUNES_ORIGIN_PERCENTAGE", "BLEND_FACTOR", Unit::Percent, 100}});
}

}  // namespace kelsa
