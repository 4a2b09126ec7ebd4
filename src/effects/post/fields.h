#pragma once

#include <initializer_list>

#include "engine/scene/post_effect_script.h"

namespace kelsa {

/// A member of a module that outside code may set. A number field also takes the first component of a vector,
/// and a wrap mode is given as its number.
using FieldRef =
    std::variant<double*, bool*, Vec2*, Vec3*, std::string*, engine::TexturePtr*, engine::TextureWrap*>;

/// False, storing nothing, for a value of another kind.
bool storeField(FieldRef field, const engine::ScriptValue& value);

/// The same for the field that is called `name`, if there is one.
bool storeField(std::initializer_list<std::pair<std::string_view, FieldRef>> fields, std::string_view name,
                const engine::ScriptValue& value);

/// A field that is acted on once for each change, so a bad value is also reported only once.
template <class Value>
class WatchedField {
 public:
  explicit WatchedField(Value start) : value(std::move(start)) {}

  /// True the first time, and whenever the value differs from that of the last call.
  [[nodiscard]] bool takeChange() {
    if (last_ == value) return false;
    last_ = value;
    return true;
  }

  Value value;

 private:
  std::optional<Value> last_;
};

using TextField = WatchedField<std::string>;
using TextureField = WatchedField<engine::TexturePtr>;

}  // namespace kelsa
