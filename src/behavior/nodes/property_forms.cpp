/*
 * Reads vectors written as text, and the free-form stage, out of a node's properties, and rejects
 * a malformed vector with a description of the expected form.
 */
#include "behavior/nodes/property_forms.h"

#include <nlohmann/json.hpp>

#include "framework/utility.h"

namespace kelsa {
namespace {

template <class Vector>
Vector readVector(const arbor::Properties& properties, std::string_view key, std::string_view expected) {
  const nlohmann::json& value = properties.value(key);
  const auto numbers = value.is_string() ? string::tovector(properties.text(key)) : std::nullopt;
  // The count of numbers must match exactly: "1,2,3" is rejected where a Vec2 is wanted. The next
  // line relies on reject not returning.
  if (!numbers || !std::holds_alternative<Vector>(*numbers)) properties.reject(key, expected);
  return std::get<Vector>(*numbers);
}

}  // namespace

Vec2 readVec2(const arbor::Properties& properties, std::string_view key) {
  return readVector<Vec2>(properties, key, R"(a text of two numbers, "x,y")");
}

Vec3 readVec3(const arbor::Properties& properties, std::string_view key, std::optional<Vec3> fallback) {
  // The fallback stands in only for an absent property; one that is present but malformed is still
  // rejected.
  if (fallback && !properties.optionalValue(key)) return *fallback;
  return readVector<Vec3>(properties, key, R"(a text of three numbers, "x,y,z")");
}

const nlohmann::json& readStage(const arbor::Properties& properties) {
  // Static, because a reference to it is returned; a default-constructed json is null.
  static const nlohmann::json kNone;
  const nlohmann::json* stage = properties.optionalValue("stage");
  return stage ? *stage : kNone;
}

}  // namespace kelsa
