/*
 * Makes the toon textures and the sky's faces through the picture helpers. The toon textures are
 * drawings read and rewritten, some of them filled round their edges by withoutFringes, and the
 * iris shifted for each eye. The sky is computed by skyTowards, which writeSkybox asks for a
 * colour per pixel of each cube face.
 */
#include "assets/generators/models/kit/pictures.h"
#include "assets/generators/models/samples.h"

namespace kelsa::modelling {
namespace {

namespace fs = std::filesystem;
using engine::TextureStream;

constexpr float kIrisOffset = 92.0F / 512;

// A clear pixel takes the colour of the nearest seen one in its row or column, or filtering would drag in
// black.
TextureStream withoutFringes(TextureStream picture) {
  const auto isBlank = [](const std::uint8_t* pixel) {
    return (pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0;
  };
  for (const IVec2 step : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
    // A pass reads from a copy, so colour travels at most 4 pixels in it; later passes start from
    // what earlier ones filled.
    const TextureStream before = picture;
    // The margin keeps a reach of 4 inside the picture.
    for (int y = 4; y < picture.size.y - 4; ++y) {
      for (int x = 4; x < picture.size.x - 4; ++x) {
        for (int reach = 1; reach <= 4 && isBlank(picture.at(x, y)); ++reach) {
          // Three bytes only: alpha stays 0. The first source with colour ends the loop, as the
          // pixel is then no longer blank.
          std::copy_n(before.at(x + reach * step.x, y + reach * step.y), 3, picture.at(x, y));
        }
      }
    }
  }
  return picture;
}

Vec4 skyTowards(Vec3 ray) {
  const Vec3 sun = glm::normalize(Vec3(-0.5F, 0.55F, 0.65F));
  const Vec3 haze(0.86F, 0.92F, 0.97F);
  if (ray.y <= 0.0F)
    return {glm::mix(haze, Vec3(0.36F, 0.5F, 0.3F), glm::smoothstep(0.0F, 0.2F, -ray.y)), 1.0F};

  // Waves that bend one another pass for a layer of clouds.
  Vec2 place = Vec2(ray.x, ray.z) * (2.5F / (ray.y + 0.15F));
  float cloud = 0.0F;
  for (const float share : {0.5F, 0.27F, 0.15F, 0.08F}) {
    place += 0.6F * glm::sin(Vec2(place.y, place.x));
    cloud += share * std::sin(place.x) * std::cos(place.y);
    // Turns by about 37 degrees and doubles the scale for the next, weaker wave.
    place = glm::mat2(1.6F, 1.2F, -1.2F, 1.6F) * place;
  }
  Vec3 color = glm::mix(haze, Vec3(0.22F, 0.47F, 0.88F), std::sqrt(ray.y));
  color =
      glm::mix(color, Vec3(1.0F), glm::smoothstep(0.05F, 0.45F, cloud) * glm::smoothstep(0.0F, 0.25F, ray.y));
  // The 1.001 keeps the divisor above zero: straight at the sun the glow factor is 2, at a right
  // angle about 0.002.
  return {color + Vec3(1.0F, 0.9F, 0.6F) * (0.001F / (1.001F - glm::dot(ray, sun))) * 2.0F, 1.0F};
}

}  // namespace

void writeCartoonTextures(const fs::path& drawings, const fs::path& folder) {
  for (const std::string name : {"face_00", "body_01", "hair_01", "FO_SKIN1", "FO_CLOTH1", "FO_RIM1"}) {
    writePicture(readPicture(drawings / (name + ".png")), folder / (name + ".tga"));
  }
  for (const std::string name : {"body_01", "hair_01"}) {
    writePicture(readPicture(drawings / (name + "_shine.png")), folder / (name + "_SPEC.tga"));
  }
  writePicture(readPicture(drawings / "skin_01.png"), folder / "skin_01.png");
  for (const std::string name : {"cheek_00", "eyeline_00"}) {
    writePicture(withoutFringes(readPicture(drawings / (name + ".png"))), folder / (name + ".tga"));
  }
  const TextureStream iris = withoutFringes(readPicture(drawings / "eye_iris.png"));
  for (const auto& eye : {std::pair{"eye_iris_L_00.tga", kIrisOffset}, {"eye_iris_R_00.tga", -kIrisOffset}}) {
    // Reading farther left moves the iris to the right, and the reverse for the other eye; colorAt
    // repeats the edge where the shift runs out.
    writePicture(paint(iris.size, [&](Vec2 at) { return colorAt(iris, at - Vec2(eye.second, 0)); }),
                 folder / eye.first);
  }
}

void writeSkybox(const fs::path& folder) {
  struct Face {
    const char* file;
    Vec3 forward;
    Vec3 up;
  };
  // As seen from inside; the front is where a camera looks by default.
  constexpr Face kFaces[] = {{"left.jpg", {-1, 0, 0}, {0, 1, 0}},  {"right.jpg", {1, 0, 0}, {0, 1, 0}},
                             {"top.jpg", {0, 1, 0}, {0, 0, 1}},    {"bottom.jpg", {0, -1, 0}, {0, 0, -1}},
                             {"front.jpg", {0, 0, -1}, {0, 1, 0}}, {"back.jpg", {0, 0, 1}, {0, 1, 0}}};
  for (const Face& face : kFaces) {
    const Vec3 right = glm::cross(face.forward, face.up);
    const auto color = [&](Vec2 at) {
      // Both factors run from -1 to 1, a view of 90 degrees, so the six faces meet at their edges.
      return skyTowards(glm::normalize(face.forward + (2 * at.x - 1) * right + (1 - 2 * at.y) * face.up));
    };
    writePicture(paint({256, 256}, color), folder / face.file);
  }
}

}  // namespace kelsa::modelling
