#pragma once

#include <optional>
#include <string_view>

#include "engine/particles/emitter.h"
#include "engine/particles/modifier.h"

/// The words that descriptions and the particle node share. Any other word selects nothing.
namespace kelsa::dorviknode::particlenode {

[[nodiscard]] std::optional<engine::SpawnType> toSpawnType(std::string_view word);
[[nodiscard]] std::optional<engine::LifeType> toLifeType(std::string_view word);
[[nodiscard]] std::optional<engine::ParticleParam> toParam(std::string_view word);
[[nodiscard]] std::optional<engine::TangentMode> toTangentMode(std::string_view word);

/// The slot that lies `offset` after the diffuse one, if that is a texture's.
[[nodiscard]] std::optional<engine::Slot> toTextureSlot(int offset);

/// A word that selects nothing gives a linear tangent.
[[nodiscard]] engine::Tangent toTangent(std::string_view mode, float slope);

}  // namespace kelsa::dorviknode::particlenode
