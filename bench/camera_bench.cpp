#include <benchmark/benchmark.h>

#include "desktop/vision/face_tracker.h"
#include "desktop/vision/images.h"
#include "engine/core/file_system.h"
#include "tests/support/portrait.h"

namespace kelsa {
namespace {

struct Portrait {
  Log log;
  engine::TextureStream image = engine::readImage(engine::FileSystem(log, {}), test::kPortrait);
  desktop::FaceTracker tracker{log};
  std::vector<desktop::KeyPoints> faces = findFaces();

  // On a copy: the tracker remembers the frame that it has seen.
  std::vector<desktop::KeyPoints> findFaces() {
    return tracker.facesIn(std::make_shared<engine::TextureStream>(image), 3);
  }
};

void FaceKeyPoints(benchmark::State& state) {
  Portrait portrait;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark's loop variable is never read
  for (auto _ : state) benchmark::DoNotOptimize(portrait.findFaces());
}
BENCHMARK(FaceKeyPoints)->Name("camera/key_points")->Unit(benchmark::kMillisecond)->UseRealTime();

void Mask(benchmark::State& state, desktop::BodyPart part) {
  const Portrait portrait;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark's loop variable is never read
  for (auto _ : state)
    benchmark::DoNotOptimize(desktop::estimateMask(part, portrait.image, portrait.faces, {128, 128}));
}
BENCHMARK_CAPTURE(Mask, upper_body, desktop::BodyPart::UpperBody)
    ->Name("camera/body_mask")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Mask, hair, desktop::BodyPart::Hair)
    ->Name("camera/hair_mask")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kelsa
