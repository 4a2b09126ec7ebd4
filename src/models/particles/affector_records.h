#pragma once

#include "engine/core/json_field.h"
#include "models/particles/description.h"

namespace kelsa::dorviknode::particlenode {

/// Reads one record of "Affector". A key that it lacks keeps the engine's default.
[[nodiscard]] Description::Affector readAffector(const engine::JsonField& record);

}  // namespace kelsa::dorviknode::particlenode
