#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelsa::engine {

/// A material input or vertex attribute. Its name is that of the GLSL variable.
enum class Slot : int {};

/// The slots that the engine itself knows. docs/materials.md gives their types.
namespace ShaderEntity {

// The textures stay together: a particle description counts from TEXTURE_DIFFUSE.
inline constexpr Slot TEXTURE_DIFFUSE{0}, TEXTURE_BUMP{1}, TEXTURE_GLOSSINESS{2}, TEXTURE_REFLECTION{3};
inline constexpr Slot ATTRIBUTE_POSITION{4}, ATTRIBUTE_COORDNATE0{5}, ATTRIBUTE_COLOR0{6},
    ATTRIBUTE_NORMAL{7};
inline constexpr Slot LOCALWORLD_TRANSFORM{8};
inline constexpr Slot CAMERA_VIEW{9}, CAMERA_PROJECTION{10}, CAMERA_VIEWPROJ{11}, CAMERA_WORLDPOSITION{12},
    CAMERA_RANGE{13}, CAMERA_RESOLUTION{14};
inline constexpr Slot LIGHT_AMBIENT{15}, LIGHT_COUNT{16}, LIGHT_COLOR{17}, LIGHT_POSITION{18},
    LIGHT_DIRECTION{19}, LIGHT_SHAPE{20};
inline constexpr Slot ATTRIBUTE_BONES{21}, ATTRIBUTE_WEIGHTS{22};

}  // namespace ShaderEntity

enum class SlotKind {
  UNIFORM,    ///< Set on a render object.
  ATTRIBUTE,  ///< Read from the vertex stream.
  INTERNAL,   ///< Passed between shader parts; never set from outside.
};

/// Slots are global by name: whoever asks for a name gets the same slot.
class SlotTable {
 public:
  SlotTable();

  /// A name keeps the kind that it was first registered with.
  Slot NewParameterSlot(SlotKind kind, std::string_view name);

  /// Also finds the names that a loaded material reads.
  [[nodiscard]] std::optional<Slot> GetParameterSlot(std::string_view name) const;

  [[nodiscard]] std::optional<SlotKind> kindOf(std::string_view name) const;

  /// For messages; it looks through all the names.
  [[nodiscard]] std::string nameOf(Slot slot) const;

 private:
  struct Entry {
    Slot slot;
    SlotKind kind;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace kelsa::engine
