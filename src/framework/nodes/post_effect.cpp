/*
 * Connects named parameters to whatever consumes them, either a slot on a render object or a field
 * of the effect's module. Registration looks up the target once and stores a setter; calling the
 * setter converts the value, checks that the target still exists and reports whether it was taken.
 * CreateResource empties the setters, so registration has to follow it.
 */
#include "framework/nodes/post_effect.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/engine.h"

namespace kelsa::dorviknode {
namespace {

using namespace engine;

[[noreturn]] void rejectType() {
  throw std::invalid_argument("Unsupported type");
}

// Materials take numbers, so true becomes 1.0 and a double narrows to float. A text or an empty
// value falls through to the throw.
Parameter toParameter(const PostEffect::Value& value) {
  if (const auto* number = std::get_if<double>(&value)) return static_cast<float>(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1.0F : 0.0F;
  if (const auto* parameter = std::get_if<Parameter>(&value)) return *parameter;
  rejectType();
}

ScriptValue toScriptValue(const PostEffect::Value& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  const auto* parameter = std::get_if<Parameter>(&value);
  // The null test comes first because an empty value holds no Parameter to look into.
  if (!parameter || std::holds_alternative<std::vector<float>>(*parameter)) rejectType();
  return *parameter;
}

// An array need not be filled.
bool isOfKind(const Parameter& value, const Program::Uniform& uniform) {
  // A uniform with a texture unit takes only a texture, and one without never does. A single
  // uniform then needs the exact number of components: one float does not fit a uniform of four.
  if ((uniform.unit >= 0) != std::holds_alternative<TexturePtr>(value)) return false;
  return uniform.count > 1 || std::ssize(numbersOf(value)) == uniform.numbers;
}

// Whether a pass reads the slot, and as that kind of value.
bool takes(const RenderObjectEntity& object, Slot slot, const Parameter& value) {
  const auto fits = [&](const Program::Uniform& uniform) {
    return uniform.slot == slot && isOfKind(value, uniform);
  };
  return std::ranges::any_of(object.passes(), [&](const MaterialEntity& pass) {
    return std::ranges::any_of(pass.material->under(LightType::LT_AMBIENT).program->uniforms(), fits);
  });
}

// The object is held weakly, because a module may replace it.
PostEffect::Setter slotSetter(const RenderObjectPtr& target, Slot slot) {
  return [held = std::weak_ptr(target), slot](const PostEffect::Value& value) {
    // Converted before the target is looked up, so an unsupported type throws even when the object
    // is gone.
    Parameter parameter = toParameter(value);
    const RenderObjectPtr object = held.lock();
    if (!object || !takes(*object, slot, parameter)) return false;
    object->SetParameter(slot, std::move(parameter));
    return true;
  };
}

}  // namespace

bool PostEffect::CreateResource(const std::string& scriptpath) {
  // Cleared before loading, so the old setters are gone even if the new module fails to load.
  setters_.clear();
  return post->CreateResource(scriptpath);
}

void PostEffect::RegisterParameter(const std::string& slotName,
                                   const std::optional<std::string>& materialPath) {
  setters_[slotName] =
      materialPath ? RegisterParameterWithMaterial(slotName, *materialPath) : searchParameter(slotName);
}

PostEffect::Setter PostEffect::RegisterParameterWithMaterial(const std::string& slotName,
                                                             const std::string& materialPath) const {
  const auto slot = post->engine.graphics.materials.GetParameterSlot(slotName);
  const RenderObjectPtr object = post->GetRenderObject(materialPath);
  if (slot && object) return slotSetter(object, *slot);
  // With an explicit material there is no fallback to the module: the setter refuses every value
  // until the name is registered again.
  return [](const Value&) { return false; };
}

PostEffect::Setter PostEffect::searchParameter(const std::string& slotName) const {
  if (const auto slot = post->engine.graphics.materials.GetParameterSlot(slotName)) {
    for (const RenderObjectPtr& object : post->GetRenderObject()) {
      // The first object with the slot wins; later ones that have it too are not set.
      if (object->hasParameter(*slot)) return slotSetter(object, *slot);
    }
  }
  // Holds the entity weakly, so a setter copied out of the map does not keep the effect alive.
  return [held = std::weak_ptr(post), slotName](const Value& value) {
    const auto entity = held.lock();
    return entity && entity->SetParameter(slotName, toScriptValue(value));
  };
}

const PostEffect::Setter& PostEffect::operator[](std::string_view slotName) const {
  const auto found = setters_.find(slotName);
  if (found == setters_.end())
    throw std::out_of_range(fmt::format("the parameter {} is not registered", slotName));
  // The reference lasts until CreateResource clears the map. Registering the name again replaces
  // the setter behind it.
  return found->second;
}

}  // namespace kelsa::dorviknode
