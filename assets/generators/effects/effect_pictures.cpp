// effect_pictures GRADED_TABLE.png NEUTRAL_TABLE.png BACKGROUND.jpg

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>
#include <stb_image_write.h>

namespace {

using glm::vec2;
using glm::vec3;

constexpr int kSide = 512;
// 64 tiles of 64 by 64 pixels fill the picture exactly: 8 in a row, 8 rows.
constexpr int kTile = 64;

vec3 neutralTable(int x, int y) {
  // Red runs across a tile, green down it, and blue is the tile's number. Pixel (130, 70) gives 2,
  // 6 and 1 * 8 + 2 = 10, each over 63. The whole-number division has to come before the
  // multiplication.
  return vec3(x % kTile, y % kTile, y / kTile * (kSide / kTile) + x / kTile) / float{kTile - 1};
}

// A film look: more contrast, softer colours, teal shadows and warm lights.
vec3 gradedTable(int x, int y) {
  vec3 color = neutralTable(x, y);
  color = glm::mix(color, glm::smoothstep(0.0F, 1.0F, color), 0.5F);
  const float luma = glm::dot(color, vec3(0.299, 0.587, 0.114));
  // The tint can leave the range 0 to 1, which write clamps: white becomes 1.11, 1.02, 0.87 and is
  // stored as 255, 255, 222.
  const vec3 tint = glm::mix(vec3(-0.04, 0.04, 0.08), vec3(0.11, 0.02, -0.13), luma);
  return glm::mix(vec3(luma), color, 0.75F) + tint;
}

// Lights out of focus at dusk.
vec3 background(int x, int y) {
  const vec2 at = vec2(x, y) / float{kSide};
  vec3 color = glm::mix(vec3(0.16, 0.07, 0.38), vec3(0.85, 0.30, 0.35), at.y);
  for (float i = 1; i <= 30; ++i) {  // NOLINT(clang-analyzer-security.FloatLoopCounter): whole numbers, exact
    // Multiples of irrational numbers scatter evenly.
    const vec2 centre = glm::fract(i * vec2(0.7548777, 0.5698403));
    const float radius = 0.03F + 0.07F * glm::fract(i * 0.618034F);
    // Full light up to 85% of the radius, then a soft edge that reaches 0 at the radius.
    const float inside = 1 - glm::smoothstep(0.85F * radius, radius, glm::distance(at, centre));
    const vec3 light = glm::mix(vec3(1.0, 0.8, 0.35), vec3(0.6, 0.8, 1.0), glm::fract(i * 0.414214F));
    // Adds a share of what is missing to 1, so overlapping lights never exceed it.
    color += (1.0F - color) * light * inside * 0.7F;
  }
  return color;
}

bool write(const std::filesystem::path& file, vec3 (*paint)(int x, int y)) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < kSide * kSide; ++i) {
    // The conversion to bytes cuts off the fraction, so adding 0.5 rounds. Clamping first keeps
    // the value within a byte.
    const glm::u8vec3 color(glm::clamp(paint(i % kSide, i / kSide), 0.0F, 1.0F) * 255.0F + 0.5F);
    bytes.insert(bytes.end(), {color.r, color.g, color.b});
  }
  std::filesystem::create_directories(file.parent_path());
  return file.extension() == ".jpg" ? stbi_write_jpg(file.c_str(), kSide, kSide, 3, bytes.data(), 92)
                                    : stbi_write_png(file.c_str(), kSide, kSide, 3, bytes.data(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  // Stops at the first picture that fails; a wrong number of arguments writes nothing.
  const bool written =
      argc == 4 && write(argv[1], gradedTable) && write(argv[2], neutralTable) && write(argv[3], background);
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
