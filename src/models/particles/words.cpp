/*
 * Translates the words and numbers of particle descriptions into engine values. The word functions
 * share one lookup, in which a word's position in its table becomes the enumeration value. Texture
 * slots are computed from an offset instead.
 */
#include "models/particles/words.h"

namespace kelsa::dorviknode::particlenode {
namespace {

using namespace engine;

// Each in the order of its enumeration.
constexpr std::string_view kSpawnTypes[] = {"OneShot", "OneShotLoop", "Continus"};
constexpr std::string_view kLifeTypes[] = {"Normal", "Loop", "Live"};
constexpr std::string_view kTangentModes[] = {"Linear", "Free"};
// The position is the value: Hue, the fifth word, gives 4. A word inserted in the middle shifts
// all that follow.
constexpr std::string_view kParams[] = {
    "Alpha",       "Angle",         "AngularVelocity", "Damping",        "Hue",
    "Brightness",  "Saturation",    "Color",           "LinearVelocity", "LinearAccel",
    "RadialAccel", "TangentAccel",  "Scale",           "Stretch",        "RotX",
    "RotY",        "RotZ",          "ForceX",          "ForceY",         "ForceZ",
    "Distrubance", "AnimationFrame"};
// Catches a wrong count, but not two words in the wrong order.
static_assert(std::size(kParams) == kParticleParamCount);

// The match is exact, case included. The enumeration has to count from 0 without gaps.
template <class Enum>
std::optional<Enum> select(std::span<const std::string_view> words, std::string_view word) {
  const auto found = std::ranges::find(words, word);
  return found == words.end() ? std::nullopt : std::optional(static_cast<Enum>(found - words.begin()));
}

}  // namespace

std::optional<SpawnType> toSpawnType(std::string_view word) {
  return select<SpawnType>(kSpawnTypes, word);
}

std::optional<LifeType> toLifeType(std::string_view word) {
  return select<LifeType>(kLifeTypes, word);
}

std::optional<ParticleParam> toParam(std::string_view word) {
  return select<ParticleParam>(kParams, word);
}

std::optional<TangentMode> toTangentMode(std::string_view word) {
  return select<TangentMode>(kTangentModes, word);
}

std::optional<Slot> toTextureSlot(int offset) {
  constexpr int kFirst = static_cast<int>(ShaderEntity::TEXTURE_DIFFUSE);
  constexpr int kLast = static_cast<int>(ShaderEntity::TEXTURE_REFLECTION);
  // The offset is checked before it is added, so a huge one cannot overflow. Offset 0 is the
  // diffuse slot itself.
  return offset >= 0 && offset <= kLast - kFirst ? std::optional(Slot{kFirst + offset}) : std::nullopt;
}

Tangent toTangent(std::string_view mode, float slope) {
  // The slope is kept even when the word falls back to Linear.
  return {toTangentMode(mode).value_or(TangentMode::Linear), slope};
}

}  // namespace kelsa::dorviknode::particlenode
