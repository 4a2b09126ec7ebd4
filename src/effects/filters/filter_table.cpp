/*
 * Describes the image filters as rows of data, which ImageFilter plays and the module table looks
 * up by name. A row's fixed values are sent once at the start; values that depend on the view come
 * from its size function, again on each resize if the row asks for that.
 */
#include <numbers>

#include "effects/filters/image_filter.h"

namespace kelsa {
namespace {

using Values = FilterInfo::Values;

Values widthOverHeight(Vec2 size) {
  return {{"ASPECT_RATIO", size.x / size.y}};
}

Values heightOverWidth(Vec2 size) {
  return {{"RATIOASPECT", size.y / size.x}};
}

// The step from one pixel to the next when the picture spans 0 to 1: a view of 1000 by 500 gives
// (0.001, 0.002). Both sides must be above 0.
Values pixelOffsets(Vec2 size) {
  return {{"PIXEL_OFFSETS", 1.0F / size}};
}

Values pixelOffsetsAndEdgeStrength(Vec2 size) {
  return {{"PIXEL_OFFSETS", 1.0F / size}, {"EDGE_STRENGTH", 0.3F}};
}

constexpr bool kFollowsResize = true;
constexpr bool kKeepsFirstSize = false;

}  // namespace

std::span<const FilterInfo> imageFilters() {
  // Static, because ImageFilter keeps a reference to its row and callers hold a span over the
  // table. A row may set kFollowsResize only together with a size function, which a resize calls
  // without a null test. Queue numbers are not unique: 117, 119 and 200 each occur twice.
  static const FilterInfo kFilters[] = {
      // Colour.
      {.name = "addblendfilter",
       .Queue = 115,
       .start_values = {{"AlPHA", 0.4F}},
       .background = "comm:documents/material/background.jpg"},
      {"brightnessfilter", 109, {{"BRIGHTNESS", 0.0F}}},
      {"colorinvertfilter", 108, {{"COUNT", 1.0F}}},
      {"contrastfilter", 111, {{"CONTRAST", 0.5F}}},
      {"rgb2gray", 102, {{"COUNT", std::numbers::pi_v<float> / 12}}},
      {"saturationfilter", 112, {{"SATURATION", 0.7F}}},
      {"thresholding", 100, {{"UNIFORM_THRESHOLD", 0.5F}}},
      {"toning",
       122,
       {{"RED_TONING", Vec4(0.0, 0.5198, 0.4801, 0.0)},
        {"GREEN_TONING", Vec4(0.0, 0.0, 0.9337, 0.1175)},
        {"BLUE_TONING", Vec4(0.0, -0.1728, 1.1728, 0.0)}}},

      // Distortion, blur and edges.
      {"bulgedistortion", 117, {{"RADIUS", 0.5F}, {"SCALE", 0.5F}}, widthOverHeight, kFollowsResize},
      {"stretchdistortion", 120},
      {"radialblur", 123, {{"SPACE", 0.015F}}},
      {"waterripple", 107, {{"COUNT", 0.0F}}},
      {"fainted", 118, {{"COUNT", 0.0F}, {"MAX_BIAS", 0.05F}, {"SPEED", 0.5F}}},
      {"soulhit", 119, {{"COUNT", 0.0F}, {"AMPLIFY_SCALE", 10.0F}}},
      {"sharpen", 119, {{"SHARPNESS", 0.7F}}, pixelOffsets, kKeepsFirstSize, "SQUARE_COORDINATE"},
      {"sobel", 117, {}, pixelOffsetsAndEdgeStrength, kFollowsResize, "SQUARE_COORDINATE"},

      // Copies and mirrors.
      {.name = "fourimg",
       .Queue = 200,
       .SetParam = heightOverWidth,
       .material_folder = "comm:documents/Filter/material/"},
      {"siximg", 201, {}, heightOverWidth, kFollowsResize},
      {"mirror", 200, {{"UNIFORM_SCALE", 0.5F}}},
      {"twomirror", 116},
  };
  return kFilters;
}

}  // namespace kelsa
