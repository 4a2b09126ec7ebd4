/*
 * Stores a script value in a module's field if the kinds match. The pointer type held by the
 * FieldRef selects an overload of Store, which either writes the field and returns true or leaves
 * it alone and returns false.
 */
#include "effects/post/fields.h"

namespace kelsa {
namespace {

using namespace engine;

template <class T>
bool assign(T* field, const T* value) {
  if (value) *field = *value;
  return value != nullptr;
}

template <class T>
const T* engineValue(const ScriptValue& value) {
  // std::get_if returns null for a null argument, so a value that holds no Parameter ends up as
  // null too.
  return std::get_if<T>(std::get_if<Parameter>(&value));
}

struct Store {
  bool operator()(bool* field) const { return assign(field, std::get_if<bool>(&value)); }
  bool operator()(std::string* field) const { return assign(field, std::get_if<std::string>(&value)); }
  bool operator()(Vec2* field) const { return assign(field, engineValue<Vec2>(value)); }
  bool operator()(Vec3* field) const { return assign(field, engineValue<Vec3>(value)); }

  bool operator()(TexturePtr* field) const {
    const auto* texture = engineValue<TexturePtr>(value);
    // A null texture is refused, so the field keeps the one it has.
    return texture && *texture && assign(field, texture);
  }

  bool operator()(double* field) const {
    const auto* vector = std::get_if<Parameter>(&value);
    // A vector such as (3, 4) stores 3. A Parameter without numbers falls through to the double
    // look-up, which fails for it.
    if (!vector || numbersOf(*vector).empty()) return assign(field, std::get_if<double>(&value));
    *field = numbersOf(*vector).front();
    return true;
  }

  bool operator()(TextureWrap* field) const {
    double number = 0;
    // Goes through the double overload, so a vector works here as well. Fractions, NaN and numbers
    // outside the enumeration are turned down before the casts.
    const bool known = (*this)(&number) && number >= 0 && number == std::floor(number) &&
                       number <= static_cast<int>(TextureWrap::TW_CLAMP_TO_BORDER);
    if (known) *field = static_cast<TextureWrap>(static_cast<int>(number));
    return known;
  }

  const ScriptValue& value;
};

}  // namespace

bool storeField(FieldRef field, const ScriptValue& value) {
  return std::visit(Store{value}, field);
}

bool storeField(std::initializer_list<std::pair<std::string_view, FieldRef>> fields, std::string_view name,
                const ScriptValue& value) {
  for (const auto& [field_name, field] : fields) {
    if (field_name == name) return storeField(field, value);
  }
  return false;
}

}  // namespace kelsa
