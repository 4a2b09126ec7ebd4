// Writes the frames and the action annotation file that a desktop without a camera replays.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include <fmt/core.h>
#include <stb_image_write.h>

#include "portrait.h"

namespace kelsa::sitter {
namespace {

constexpr int kFrames = 90;
constexpr glm::ivec2 kSize(432, 768);
// The same shape as kSize, whose sides are 0.6 times these, so an annotated point scales straight
// onto the frame.
constexpr glm::dvec2 kAnnotationSize(720, 1280);
constexpr int kBlink = 2;
constexpr int kOpenMouth = 4;

// Frames count from 1.
Head headAt(int frame) {
  // Frame 1 is phase 0 and frame 90 is 89/90. Phase 1 is left out because it would show the first
  // frame twice when the sequence repeats.
  return Head((frame - 1.0) / kFrames);
}

// As RGB bytes. The grain is in the brightness alone and has few steps, which keeps the files small.
std::vector<unsigned char> withGrain(cairo_surface_t* picture, int seed) {
  constexpr int kGrain[] = {-14, -7, -7, 0, 0, 7, 7, 14};
  // Seeded with the frame's number, so the grain changes from frame to frame but is the same on
  // each run.
  std::mt19937 random(seed);
  // Cairo may hold back drawing, so the surface must be flushed before its memory is read. Each
  // pixel is 32 bits wide with red in bits 16 to 23, and the rows have no padding.
  cairo_surface_flush(picture);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture));
  std::vector<unsigned char> bytes;
  for (const std::uint32_t pixel : std::span(pixels, kSize.x * kSize.y)) {
    const int grain = kGrain[random() % std::size(kGrain)];
    for (const int shift : {16, 8, 0})
      bytes.push_back(std::clamp<int>((pixel >> shift & 255) + grain, 0, 255));
  }
  return bytes;
}

void writeFrame(const std::filesystem::path& folder, int frame) {
  const std::shared_ptr<cairo_surface_t> picture(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize.x, kSize.y), cairo_surface_destroy);
  // Declared after the picture, so it is destroyed first.
  const std::shared_ptr<cairo_t> cairo(cairo_create(picture.get()), cairo_destroy);
  paintPortrait(cairo.get(), kSize, headAt(frame));
  const std::string file = folder / fmt::format("output{:04}.png", frame);
  if (!stbi_write_png(file.c_str(), kSize.x, kSize.y, 3, withGrain(picture.get(), frame).data(), 0))
    throw std::runtime_error("cannot write " + file);
}

// One face: its key points, angles, rectangle and action, and no hand.
std::string annotation(const Head& head) {
  std::string line = "1";
  // Starting from the opposite corners lets the first point set both bounds, as long as it lies
  // within the picture.
  glm::dvec2 min = kAnnotationSize;
  glm::dvec2 max(0);
  for (const Point point : head.key_points) {
    const glm::dvec2 pixel = head.pose.project(point, kAnnotationSize);
    line += fmt::format(" {:.2f} {:.2f}", pixel.x, pixel.y);
    min = glm::min(min, pixel);
    max = glm::max(max, pixel);
  }
  const Point angles = head.pose.angles;
  // The order is pitch, roll, yaw, unlike the order in Pose, then the rectangle's two corners.
  for (const double number : {angles.x, angles.z, angles.y, min.x, min.y, max.x, max.y})
    line += fmt::format(" {:.2f}", number);
  // The open mouth wins over the blink. With the pulses in Head the two do not meet: frames 21 to
  // 23 blink and frames 50 to 77 have the mouth open.
  const int action = head.mouth > 0.5 ? kOpenMouth : head.lids < 0.5 ? kBlink : 0;
  return line + fmt::format(" {} -1 -1 -1 -1 -1 -1 0\n", action);
}

void writeSequence(const std::filesystem::path& folder) {
  constexpr int kThreads = 6;       // Packing grain into PNG files is slow.
  stbi_write_force_png_filter = 0;  // Differences between neighbours would only double the grain.
  stbi_write_png_compression_level = 5;
  std::filesystem::create_directories(folder);
  std::vector<std::future<void>> shares;
  // Each thread takes every sixth frame: the first 1, 7, 13 up to 85, the last 6 up to 90. No two
  // write the same file, and the packing settings above are set before any of them starts.
  for (int first = 1; first <= kThreads; ++first) {
    shares.push_back(std::async(std::launch::async, [=] {
      for (int frame = first; frame <= kFrames; frame += kThreads) writeFrame(folder, frame);
    }));
  }
  // get passes on an exception from a thread, so point.txt is written only after all frames
  // succeeded.
  for (std::future<void>& share : shares) share.get();

  std::ofstream file(folder / "point.txt");
  for (int frame = 1; frame <= kFrames; ++frame) file << annotation(headAt(frame));
  // Stream errors are silent until asked for; flushing first brings out a failure of the last
  // write too.
  if (!file.flush()) throw std::runtime_error("cannot write point.txt in " + folder.string());
}

}  // namespace
}  // namespace kelsa::sitter

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw std::runtime_error("usage: face_sequence FOLDER");
    kelsa::sitter::writeSequence(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
