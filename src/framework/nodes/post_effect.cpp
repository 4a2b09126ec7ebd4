#include "framework/nodes/post_effect.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/engine.h"

namespace kelsa::dorviknode {
namespace {

using namespace engine;

[[noreturn]] void rejectType() {
  throw std::invalid_argument("Unsupported type");
}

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
  if (!parameter || std::holds_alternative<std::vector<float>>(*parameter)) rejectType();
  return *parameter;
}

PostEffect::Setter slotSetter(RenderObjectEntity& object, Slot slot) {
  return [&object, slot](const PostEffect::Value& value) {
    object.SetParameter(slot, toParameter(value));
    return object.hasParameter(slot);
  };
}

}  // namespace

bool PostEffect::CreateResource(const std::string& scriptpath) {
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
  RenderObjectEntity* object = post->GetRenderObject(materialPath);
  if (slot && object) return slotSetter(*object, *slot);
  return [](const Value&) { return false; };
}

PostEffect::Setter PostEffect::searchParameter(const std::string& slotName) const {
  if (const auto slot = post->engine.graphics.materials.GetParameterSlot(slotName)) {
    for (RenderObjectEntity& object : post->GetRenderObject()) {
      if (object.hasParameter(*slot)) return slotSetter(object, *slot);
    }
  }
  return [entity = post.get(), slotName](const Value& value) {
    return entity->SetParameter(slotName, toScriptValue(value));
  };
}

const PostEffect::Setter& PostEffect::operator[](std::string_view slotName) const {
  const auto found = setters_.find(slotName);
  if (found == setters_.end())
    throw std::out_of_range(fmt::format("the parameter {} is not registered", slotName));
  return found->second;
}

}  // namespace kelsa::dorviknode
