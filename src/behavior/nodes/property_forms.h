#pragma once

#include <optional>

#include "behavior/runtime/properties.h"
#include "engine/core/math.h"

namespace kelsa {

/// A text of comma-separated numbers. Any other value is a load error, and so is none unless there is a
/// fallback.
[[nodiscard]] Vec2 readVec2(const arbor::Properties& properties, std::string_view key);
[[nodiscard]] Vec3 readVec3(const arbor::Properties& properties, std::string_view key,
                            std::optional<Vec3> fallback = std::nullopt);

/// The property "stage", which may be any value; null when absent.
[[nodiscard]] const nlohmann::json& readStage(const arbor::Properties& properties);

}  // namespace kelsa
