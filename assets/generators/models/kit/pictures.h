#pragma once

#include <functional>

#include "engine/gfx/texture_stream.h"

namespace kelsa::modelling {

/// `color` takes a place from 0 to 1, y downwards, and gives red, green, blue and alpha from 0 to 1.
[[nodiscard]] engine::TextureStream paint(IVec2 size, const std::function<Vec4(Vec2)>& color);

/// The pixel of an R8G8B8A8 picture at such a place.
[[nodiscard]] Vec4 colorAt(const engine::TextureStream& picture, Vec2 place);

/// Throws std::runtime_error.
[[nodiscard]] engine::TextureStream readPicture(const std::filesystem::path& file);

/// As PNG, TGA or JPEG, by the file's extension. Makes its folder, and throws std::runtime_error.
void writePicture(const engine::TextureStream& picture, const std::filesystem::path& file);

}  // namespace kelsa::modelling
