#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine {

class FileSystem;

/// The number is the bytes per pixel. I420 is a full Y plane, then U and V at half size (rounded up); as a
/// texture it shows its Y plane.
enum class PixelFormat { I420 = 0, L8 = 1, L8A8 = 2, R8G8B8 = 3, R8G8B8A8 = 4 };

/// The longest side of any texture or render target.
inline constexpr int kMaxTextureSide = 8192;

/// An image in memory: tightly packed rows, the top one first.
struct TextureStream {
  TextureStream() = default;
  /// Every byte starts as `fill`.
  TextureStream(IVec2 size, PixelFormat format, std::uint8_t fill = 0);

  [[nodiscard]] int channels() const { return std::max(1, static_cast<int>(format)); }
  [[nodiscard]] std::uint8_t* at(int x, int y) { return &bytes[offset(x, y)]; }
  [[nodiscard]] const std::uint8_t* at(int x, int y) const { return &bytes[offset(x, y)]; }

  /// Multiplies the colour by alpha, which keeps filtering from dragging in the colour of unseen pixels.
  void premultiply();
  void flipVertically();

  bool operator==(const TextureStream&) const = default;

  IVec2 size{};
  PixelFormat format = PixelFormat::R8G8B8A8;
  std::vector<std::uint8_t> bytes;

 private:
  [[nodiscard]] std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * size.x + x) * channels();
  }
};

using TextureStreamPtr = std::shared_ptr<const TextureStream>;

/// Decodes a PNG, JPEG or TGA file, told apart by content, to R8G8B8A8. Safe on any thread. Throws
/// ResourceError.
[[nodiscard]] TextureStream readImage(const FileSystem& files, std::string_view path);

/// Empty for an image without pixels.
[[nodiscard]] std::string encodePng(const TextureStream& image);

/// Throws ResourceError, and then leaves no file behind.
void writePng(const TextureStream& image, const std::filesystem::path& file);

}  // namespace kelsa::engine
