// Holds the face finder against real faces: each picture of a list, untouched, turned and scaled, a picture
// tilted smoothly as a head would, and videos. A turned or scaled copy should show each face of the untouched
// picture where the untouched fit's points go under that turn and scale; a fit elsewhere is wrong.
//
//   face_survey LIST [--dump FILE]
//
// Each line of LIST is "picture PATH", "tilt PATH", "video PATH" or "count PATH" (the faces found in it
// alone); "#" starts a comment. --dump writes every fit of every copy as a JSON line, for comparing two
// builds.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "desktop/vision/capture.h"
#include "desktop/vision/face_finder.h"
#include "desktop/vision/images.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using desktop::FaceFinder;
using desktop::Landmarks68;
using engine::TextureStream;
using test::World;

// A fit whose inner points lie within this many eye distances of a face's, on average, is on that face.
constexpr float kOnFace = 0.15F;
constexpr int kFirstInner = 17;  // The points before it are the jaw's outline.

struct Copy {
  float degrees;
  float scale;
};

// Gives 19 copies: the untouched one, 14 turns in steps of 5 degrees and 4 sizes, never a turn and
// a size together. The untouched copy must stay first, since referencesIn keeps the first fit it
// meets of each face.
std::vector<Copy> copies() {
  std::vector<Copy> all{{0, 1}};
  for (int degrees = -35; degrees <= 35; degrees += 5) {
    if (degrees != 0) all.push_back({float(degrees), 1});
  }
  for (const float scale : {0.5F, 0.75F, 1.5F, 2.0F}) all.push_back({0, scale});
  return all;
}

// Where a point of the untouched picture goes; counter-clockwise as the picture is seen.
struct Warp {
  Vec2 from_center, to_center;
  float turn, scale;

  // With y pointing down, a turn of 90 degrees takes the offset (1, 0) to (0, -1), from right of
  // the center to above it.
  [[nodiscard]] Vec2 forward(Vec2 point) const {
    const Vec2 d = point - from_center;
    const float c = std::cos(turn), s = std::sin(turn);
    return to_center + scale * Vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
  }
  // The inverse of forward: it divides by the scale, then turns the other way. A change to one has
  // to be made in the other, or the expected points no longer agree with the warped picture.
  [[nodiscard]] Vec2 back(Vec2 point) const {
    const Vec2 d = (point - to_center) / scale;
    const float c = std::cos(turn), s = std::sin(turn);
    return from_center + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
  }
};

// The copy's size is rounded to whole pixels and its center is half of that, so that warped can
// double the center to get the size back: 101 pixels at 0.75 become 76, with the center at 38. A
// turn keeps the size, so corners can leave the picture.
Warp warpOf(IVec2 size, Copy copy) {
  const Vec2 from = Vec2(size) / 2.0F;
  return {from, glm::round(Vec2(size) * copy.scale) / 2.0F, glm::radians(copy.degrees), copy.scale};
}

// Bilinear, mid-gray outside.
TextureStream warped(const TextureStream& gray, Copy copy) {
  const Warp warp = warpOf(gray.size, copy);
  TextureStream out(IVec2(warp.to_center * 2.0F), engine::PixelFormat::L8);
  const auto at = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= gray.size.x || y >= gray.size.y) return 128;
    return *gray.at(x, y);
  };
  for (int y = 0; y < out.size.y; ++y) {
    for (int x = 0; x < out.size.x; ++x) {
      // Pixel centers lie at half coordinates, so the half is added before the warp and taken off
      // after it. With no turn and scale 1 each pixel then lands on itself.
      const Vec2 source = warp.back(Vec2(x, y) + 0.5F) - 0.5F;
      // Floor, not the cast alone: -0.25 must give corner -1 and weight 0.75, where truncation
      // would give corner 0 and a negative weight.
      const IVec2 corner(glm::floor(source));
      const Vec2 t = source - Vec2(corner);
      const float top = glm::mix(at(corner.x, corner.y), at(corner.x + 1, corner.y), t.x);
      const float bottom = glm::mix(at(corner.x, corner.y + 1), at(corner.x + 1, corner.y + 1), t.x);
      *out.at(x, y) = static_cast<std::uint8_t>(std::lround(glm::mix(top, bottom, t.y)));
    }
  }
  return out;
}

// The outer corners of the two eyes in the usual 68-point layout, counted from 0.
float eyeDistance(const Landmarks68& points) {
  return glm::distance(points[36], points[45]);
}

// The mean distance over the 51 inner points, divided by the eye distance of the expected face, so
// that the size of a face does not matter. With eyes 100 pixels apart, a mean miss of 12 pixels
// gives 0.12, which is on the face. Swapping the arguments changes the divisor.
float innerError(const Landmarks68& found, const Landmarks68& expected) {
  float sum = 0;
  for (int i = kFirstInner; i < 68; ++i) sum += glm::distance(found[i], expected[i]);
  return sum / (68 - kFirstInner) / eyeDistance(expected);
}

std::vector<FaceFinder::Fit> fitsIn(FaceFinder& finder, const TextureStream& gray) {
  return finder.fits({gray.bytes.data(), gray.size});
}

// Each kind in order; the spread as least, median and most.
struct Spread {
  std::vector<float> values;

  [[nodiscard]] std::string text() const {
    if (values.empty()) return "none";
    std::vector<float> sorted = values;
    std::ranges::sort(sorted);
    // For an even count the median is the upper of the middle two: the third of four values.
    return fmt::format("{} fits, {:.3f} / {:.3f} / {:.3f}", sorted.size(), sorted.front(),
                       sorted[sorted.size() / 2], sorted.back());
  }
};

// Sums over the copies of all pictures. The expected faces equal those found on a face plus those
// lost, while found_wrong counts fits and not faces.
struct Totals {
  int expected = 0, found_on_face = 0, found_wrong = 0, lost = 0;
  Spread good_drift, wrong_drift, good_error;
  std::vector<std::string> losses, wrongs;
};

nlohmann::json pointsJson(const Landmarks68& points) {
  auto list = nlohmann::json::array();
  for (const Vec2 point : points)
    list.push_back({std::round(point.x * 100) / 100, std::round(point.y * 100) / 100});
  return list;
}

// Runs the kinds of survey a list can ask for. Only picture adds to the totals that summary
// prints; the others print their result at once. It holds references and a bare pointer, so world,
// finder and dump must outlive it.
class Survey {
 public:
  Survey(World& world, FaceFinder& finder, std::ostream* dump)
      : world_(world), finder_(finder), dump_(dump) {}

  void picture(const std::string& path) {
    const TextureStream gray = desktop::toGray(engine::readImage(world_.engine.files, path));
    const std::vector<Landmarks68> references = referencesIn(gray);
    int found = 0;
    for (const Copy copy : copies()) found += copyOf(path, gray, references, copy);
    std::cout << fmt::format("{}: {} faces untouched, found in {} of {} copies\n", path, references.size(),
                             found, references.size() * copies().size());
  }

  void count(const std::string& path) {
    const TextureStream gray = desktop::toGray(engine::readImage(world_.engine.files, path));
    std::cout << fmt::format("{}: {} faces of {} fits\n", path,
                             finder_.find({gray.bytes.data(), gray.size}).size(),
                             fitsIn(finder_, gray).size());
  }

  // Frames found on the face, single-frame drop-outs and the longest gap, over -40 to 40 degrees in half
  // degrees.
  void tilt(const std::string& path) {
    const TextureStream gray = desktop::toGray(engine::readImage(world_.engine.files, path));
    const std::vector<Landmarks68> references = referencesIn(gray);
    std::vector<bool> found;
    // 161 frames, half a degree apart and in order of angle, so that a gap in the report is a
    // range of angles; frame 81 is upright.
    for (int step = -80; step <= 80; ++step) {
      const Copy copy{step / 2.0F, 1};
      const Warp warp = warpOf(gray.size, copy);
      const TextureStream frame = warped(gray, copy);
      const std::vector<Landmarks68> faces = finder_.find({frame.bytes.data(), frame.size});
      // One face in its place is enough for the frame to count, even when the picture has several.
      found.push_back(std::ranges::any_of(references, [&](const Landmarks68& reference) {
        Landmarks68 expected;
        std::ranges::transform(reference, expected.begin(), [&](Vec2 point) { return warp.forward(point); });
        return std::ranges::any_of(
            faces, [&](const Landmarks68& face) { return innerError(face, expected) < kOnFace; });
      }));
    }
    reportFrames(path + " tilted from -40 to 40 degrees, on the face", found);
  }

  void video(const std::string& path) {
    const auto capture = desktop::makeCapture(world_.engine, path);
    if (!capture->Open({640, 480}, 0)) return;
    std::vector<bool> found;
    const TextureStream first = *capture->frame();
    while (capture->nextFrame()) {
      const host::Frame frame = capture->frame();
      // The first frame met in the loop may itself equal the one kept above, so the comparison
      // waits until one frame has been counted.
      if (!found.empty() && *frame == first) break;
      const TextureStream gray = desktop::toGray(*frame);
      found.push_back(!finder_.find({gray.bytes.data(), gray.size}).empty());
      world_.clock.advance(1);
      // Ends a video that does not come round to its first frame.
      if (found.size() > 10'000) break;
    }
    reportFrames(path, found);
  }

  void summary() const {
    std::cout << fmt::format(
        "faces expected {}, found {} on a face, {} elsewhere, {} lost\n"
        "drift of fits on a face: {}\ndrift of fits elsewhere: {}\n"
        "inner-point error of fits on a face, in eye distances: {}\n",
        totals_.expected, totals_.found_on_face, totals_.found_wrong, totals_.lost, totals_.good_drift.text(),
        totals_.wrong_drift.text(), totals_.good_error.text());
    for (const std::string& loss : totals_.losses) std::cout << "lost: " << loss << "\n";
    for (const std::string& wrong : totals_.wrongs) std::cout << "elsewhere: " << wrong << "\n";
  }

 private:
  // The fits in the untouched picture, and those in the scaled copies that it lacks, which are as reliable
  // since the model fits upright faces: a face too small for the search can be found in a larger copy.
  std::vector<Landmarks68> referencesIn(const TextureStream& gray) {
    std::vector<Landmarks68> references;
    for (const Copy copy : copies()) {
      if (copy.degrees != 0) continue;
      const Warp warp = warpOf(gray.size, copy);
      for (const auto& fit : fitsIn(finder_, warped(gray, copy))) {
        Landmarks68 back;
        // Taken back to the untouched picture's coordinates, where fits from copies of different
        // sizes can be compared.
        std::ranges::transform(fit.points, back.begin(), [&](Vec2 point) { return warp.back(point); });
        // A face already known from an earlier copy, or from another fit in this one, is not added
        // again.
        if (std::ranges::none_of(references,
                                 [&](const Landmarks68& known) { return innerError(back, known) < kOnFace; }))
          references.push_back(back);
      }
    }
    return references;
  }

  // The faces found on a face.
  int copyOf(const std::string& path, const TextureStream& gray, const std::vector<Landmarks68>& references,
             Copy copy) {
    const Warp warp = warpOf(gray.size, copy);
    std::vector<Landmarks68> expected;
    for (const Landmarks68& reference : references) {
      Landmarks68& moved = expected.emplace_back();
      std::ranges::transform(reference, moved.begin(), [&](Vec2 point) { return warp.forward(point); });
    }
    const auto fits = fitsIn(finder_, warped(gray, copy));
    const std::set<std::size_t> kept = keptFits(fits);
    const std::string name = fmt::format("{} turned {} scaled {}", path, copy.degrees, copy.scale);
    std::vector<bool> seen(expected.size(), false);
    for (std::size_t i = 0; i < fits.size(); ++i) {
      // Stays at 1e9 when the picture has no references; the fit then counts as elsewhere and face
      // is not used as an index.
      float error = 1e9F;
      std::size_t face = 0;
      for (std::size_t k = 0; k < expected.size(); ++k) {
        if (const float e = innerError(fits[i].points, expected[k]); e < error)
          std::tie(error, face) = std::pair(e, k);
      }
      // Drift is recorded for every fit, kept or not, so the two spreads show how far drift tells
      // right fits from wrong ones.
      const bool on_face = error < kOnFace;
      (on_face ? totals_.good_drift : totals_.wrong_drift).values.push_back(fits[i].drift);
      if (dump_) {
        *dump_ << nlohmann::json{{"copy", name},
                                 {"drift", fits[i].drift},
                                 {"error", error},
                                 {"kept", kept.contains(i)},
                                 {"points", pointsJson(fits[i].points)}}
               << "\n";
      }
      if (!kept.contains(i)) continue;
      // A second kept fit on a face already seen goes to the other branch and is counted with the
      // wrong ones.
      if (on_face && !seen[face]) {
        seen[face] = true;
        totals_.good_error.values.push_back(error);
      } else {
        ++totals_.found_wrong;
        totals_.wrongs.push_back(
            fmt::format("{}, {:.2f} eye distances off, drift {:.3f}", name, error, fits[i].drift));
      }
    }
    const int found = static_cast<int>(std::ranges::count(seen, true));
    totals_.expected += static_cast<int>(expected.size());
    totals_.found_on_face += found;
    totals_.lost += static_cast<int>(expected.size()) - found;
    // Faces are numbered from 1 in the order of the references, so a number means the same face in
    // each copy of a picture.
    for (std::size_t k = 0; k < seen.size(); ++k) {
      if (!seen[k]) totals_.losses.push_back(fmt::format("{}, face {}", name, k + 1));
    }
    return found;
  }

  // The fits that `find` reports: it reports them in the order of `fits`.
  [[nodiscard]] std::set<std::size_t> keptFits(const std::vector<FaceFinder::Fit>& fits) const {
    std::set<std::size_t> kept;
    for (std::size_t i = 0; i < fits.size(); ++i) {
      if (fits[i].holds) kept.insert(i);
    }
    return kept;
  }

  // Frames found as yes, no, yes, no, no, yes give one single drop-out, a longest gap of 2 and the
  // missing frames 2, 4 and 5.
  static void reportFrames(const std::string& name, const std::vector<bool>& found) {
    int singles = 0, gap = 0, longest = 0;
    std::string missing;
    for (std::size_t i = 0; i < found.size(); ++i) {
      gap = found[i] ? 0 : gap + 1;
      longest = std::max(longest, gap);
      // The first and last frames lack a neighbor and so cannot be single drop-outs.
      singles += i > 0 && i + 1 < found.size() && !found[i] && found[i - 1] && found[i + 1];
      if (!found[i]) missing += fmt::format(" {}", i + 1);
    }
    std::cout << fmt::format("{}: a face in {} of {} frames, {} single-frame drop-outs, longest gap {}\n",
                             name, std::ranges::count(found, true), found.size(), singles, longest);
    if (!missing.empty()) std::cout << "  frames without a face:" << missing << "\n";
  }

  World& world_;
  FaceFinder& finder_;
  std::ostream* dump_;
  Totals totals_;
};

int run(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--dump")) {
    std::cerr << "usage: face_survey LIST [--dump FILE]\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << argv[1] << ": cannot read the list\n";
    return 1;
  }
  std::ofstream dump;
  if (argc == 4) dump.open(argv[3]);
  desktop::silenceVideoLibraries();
  World world;
  FaceFinder finder;
  Survey survey(world, finder, dump.is_open() ? &dump : nullptr);
  for (std::string line; std::getline(list, line);) {
    // Without a "#" the search gives npos and the whole line stays. Blank and comment lines fail
    // the read below and are skipped, and a path ends at its first space.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string kind, path;
    if (!(words >> kind >> path)) continue;
    if (kind == "picture")
      survey.picture(path);
    else if (kind == "tilt")
      survey.tilt(path);
    else if (kind == "video")
      survey.video(path);
    else if (kind == "count")
      survey.count(path);
    else
      std::cerr << argv[1] << ": unknown kind " << kind << "\n";
  }
  survey.summary();
  return 0;
}

}  // namespace
}  // namespace kelsa

int main(int argc, char** argv) {
  return kelsa::run(argc, argv);
}
