/*
 * Paints, samples, reads and writes pictures; paint and colorAt share the same 0 to 1 places, so a
 * painted picture can be made by resampling another.
 */
#include "assets/generators/models/kit/pictures.h"

#include <stdexcept>

#include <stb_image_write.h>

#include "engine/core/file_system.h"

namespace kelsa::modelling {

using engine::TextureStream;

TextureStream paint(IVec2 size, const std::function<Vec4(Vec2)>& color) {
  TextureStream picture(size, engine::PixelFormat::R8G8B8A8);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Samples pixel centres: x = 0 of 4 gives 0.125. After the clamp, the added 0.5 makes the
      // cast round, and 1.0 becomes 255.5, which still fits as 255.
      const Vec4 bytes = glm::clamp(color((Vec2(x, y) + 0.5F) / Vec2(size)), 0.0F, 1.0F) * 255.0F + 0.5F;
      for (int i = 0; i < 4; ++i) picture.at(x, y)[i] = static_cast<std::uint8_t>(bytes[i]);
    }
  }
  return picture;
}

Vec4 colorAt(const TextureStream& picture, Vec2 place) {
  // Place 1 would fall one pixel past the end; the clamp gives it, and places farther out, the
  // edge pixel.
  const IVec2 at = glm::clamp(IVec2(place * Vec2(picture.size)), IVec2(0), picture.size - 1);
  const std::uint8_t* pixel = picture.at(at.x, at.y);
  return Vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0F;
}

TextureStream readPicture(const std::filesystem::path& file) {
  Log log;
  return engine::readImage(engine::FileSystem(log, {}), file.string());
}

void writePicture(const TextureStream& picture, const std::filesystem::path& file) {
  constexpr int kJpegQuality = 92;
  std::filesystem::create_directories(file.parent_path());
  // The comparison is exact, and whatever is neither ".png" nor ".tga" becomes a JPEG.
  if (file.extension() == ".png") return engine::writePng(picture, file);
  const IVec2 size = picture.size;
  const bool written =
      file.extension() == ".tga"
          ? stbi_write_tga(file.c_str(), size.x, size.y, picture.channels(), picture.bytes.data())
          : stbi_write_jpg(file.c_str(), size.x, size.y, picture.channels(), picture.bytes.data(),
                           kJpegQuality);
  if (!written) throw std::runtime_error(file.string() + ": cannot write the picture");
}

}  // namespace kelsa::modelling
