/*
 * Holds images in memory and converts them from and to files with the stb libraries. readImage()
 * looks at the declared size before it decodes, and always produces four channels. writePng()
 * builds on encodePng(), whose empty result stands for failure, and reports its own failures as
 * ResourceError. Rows lie top first and without gaps, which the copying, flipping and encoding
 * rely on.
 */
#include "engine/gfx/texture_stream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <optional>

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/file_system.h"
#include "engine/core/resource_error.h"

namespace kelsa::engine {
namespace {

std::size_t byteCount(IVec2 size, PixelFormat format) {
  const auto area = [](IVec2 sides) { return static_cast<std::size_t>(sides.x) * sides.y; };
  // One full plane and two of half the sides, rounded up: 5 x 3 takes 15 + 2 * (3 * 2) = 27 bytes.
  // For the other formats the enumerator's value is the number of bytes per pixel.
  if (format == PixelFormat::I420) return area(size) + 2 * area((size + 1) / 2);
  return area(size) * static_cast<int>(format);
}

void append(void* text, void* bytes, int count) {
  static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), count);
}

/// The size that an image's header gives. The library refuses to measure a PNG of more than 2^30 bytes of
/// pixels, so the header of a PNG is read here.
std::optional<IVec2> declaredSize(std::string_view file) {
  // The length is given because the literal contains zero bytes, at the first of which the view
  // would otherwise end.
  constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  if (file.size() >= 24 && file.starts_with(kPngStart)) {
    const auto number = [&](std::size_t at) {
      const auto byte = [&](std::size_t i) {
        // Without the detour through unsigned char, a byte above 127 could turn negative and spill
        // into the higher bits.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + i]));
      };
      // The highest byte comes first: 0, 0, 4, 0 is 1024. The cap keeps a huge side from becoming
      // a negative int that would pass the limit.
      return std::min<std::uint32_t>(byte(0) << 24U | byte(1) << 16U | byte(2) << 8U | byte(3), INT_MAX);
    };
    return IVec2(number(16), number(20));
  }
  IVec2 size{};
  int channels = 0;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
  const int length = static_cast<int>(std::min<std::size_t>(file.size(), INT_MAX));
  if (!stbi_info_from_memory(bytes, length, &size.x, &size.y, &channels)) return std::nullopt;
  return size;
}

}  // namespace

// byteCount() takes this->size, the clamped one; the parameter may still be negative.
TextureStream::TextureStream(IVec2 size, PixelFormat format, std::uint8_t fill)
    : size(glm::max(size, 0)), format(format), bytes(byteCount(this->size, format), fill) {}

void TextureStream::premultiply() {
  if (format != PixelFormat::R8G8B8A8) return;
  for (std::uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
    if (pixel[3] == 255) continue;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. A second
    // call would darken the pixels again.
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * pixel[3] + 127) / 255);
  }
}

void TextureStream::flipVertically() {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(size.x) * channels());
  // With 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
  for (int top = 0, bottom = size.y - 1; top < bottom && !row.empty(); ++top, --bottom) {
    std::memcpy(row.data(), at(0, top), row.size());
    std::memcpy(at(0, top), at(0, bottom), row.size());
    std::memcpy(at(0, bottom), row.data(), row.size());
  }
}

TextureStream readImage(const FileSystem& files, std::string_view path) {
  const auto file = files.ReadFile(path);
  if (!file) throw ResourceError(fmt::format("{}: cannot read the image", path));
  const auto* bytes = reinterpret_cast<const stbi_uc*>(file->data());
  const int length = static_cast<int>(std::min<std::size_t>(file->size(), INT_MAX));

  // Refuses an oversized image before memory for its pixels is allocated. A file whose size cannot
  // be determined goes on to the decoder, which rejects it if it is no image.
  if (const auto size = declaredSize(*file); size && std::max(size->x, size->y) > kMaxTextureSide) {
    throw ResourceError(
        fmt::format("{}: {} x {} pixels, but a side may have {}", path, size->x, size->y, kMaxTextureSide));
  }
  IVec2 size{};
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, so the copy below matches the stream's size in
  // bytes.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes, length, &size.x, &size.y, &channels, 4), stbi_image_free);
  if (!pixels || size.x <= 0 || size.y <= 0)
    throw ResourceError(fmt::format("{}: not a readable image", path));

  TextureStream image(size, PixelFormat::R8G8B8A8);
  std::memcpy(image.bytes.data(), pixels.get(), image.bytes.size());
  return image;
}

std::string encodePng(const TextureStream& image) {
  std::string png;
  if (!image.bytes.empty()) {
    stbi_write_png_to_func(append, &png, image.size.x, image.size.y, image.channels(), image.bytes.data(), 0);
  }
  return png;
}

void writePng(const TextureStream& image, const std::filesystem::path& file) {
  const std::string png = encodePng(image);
  const std::string failure = fmt::format("{}: cannot write the image", file.string());
  if (png.empty()) throw ResourceError(failure);
  std::ofstream stream(file, std::ios::binary);
  if (!stream) throw ResourceError(failure);
  // The flush belongs to the condition, so that a full disk shows up here and not unnoticed when
  // the stream closes.
  if (stream << png << std::flush) return;
  std::error_code ignored;
  // A half-written file is removed, but a device or pipe at that path is left alone. The error
  // codes are ignored so that the caller gets the ResourceError below.
  if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
  throw ResourceError(failure);
}

}  // namespace kelsa::engine
