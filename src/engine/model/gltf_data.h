#pragma once

#include <utility>

#include <fmt/core.h>
#include <tiny_gltf.h>

#include "engine/core/resource_error.h"

namespace kelsa::engine {
class FileSystem;
}

/// Checked access to a glTF file: the library parses one but checks hardly any of its indices and lengths.
/// Everything here throws ResourceError.
namespace kelsa::engine::gltf_data {

using Gltf = tinygltf::Model;

inline constexpr char kDraco[] = "KHR_draco_mesh_compression";
inline constexpr char kNoDraco[] = "holds compressed (Draco) meshes, which are not read";

/// Also the last whole number up to which a float is exact.
inline constexpr std::size_t kMaxElements = 1 << 24;

inline void require(bool holds, std::string_view complaint) {
  if (!holds) throw ResourceError(std::string(complaint));
}

template <class T>
const T& item(const std::vector<T>& list, int index, std::string_view what) {
  if (index < 0 || std::cmp_greater_equal(index, list.size())) {
    throw ResourceError(fmt::format("{} {} is out of range", what, index));
  }
  return list[index];
}

/// Refuses, before the library reads it, a file of glTF 1.0 or one that requires an extension that is not
/// read, naming the extension.
[[nodiscard]] Gltf parse(const FileSystem& files, const std::string& path);

/// T is float, Vec2, Vec3, Vec4 or Mat4. All numbers are finite.
template <class T>
[[nodiscard]] std::vector<T> readAccessor(const Gltf& gltf, int index);

/// A number of an accessor as an index below `count`.
[[nodiscard]] std::uint32_t toIndex(float number, std::size_t count, std::string_view what);

}  // namespace kelsa::engine::gltf_data
