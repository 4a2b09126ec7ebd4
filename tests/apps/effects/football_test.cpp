#include <sstream>

#include "apps/effects/camera_host.h"
#include "effects/face/effect_entry.h"
#include "tests/support/pixels.h"

namespace kelsa::test {
namespace {

using namespace desktop;

constexpr IVec2 kSize{144, 256};
constexpr int kSequenceFrames = 90;
constexpr int kCrown = 100;  // The row where the hair begins.

/// What one frame shows.
struct Sight {
  Vec2 ball;      ///< The mean place of the white panels.
  int white = 0;  ///< Only the ball, the eyes and the teeth are this neutral.
  int black = 0;  ///< Above the head, like the sparks.
  int sparks = 0;
};

Sight look(const engine::TextureStream& picture) {
  Sight sight{};
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      const auto [red, green, blue, alpha] = pixelAt(picture, x, y);
      const bool neutral = std::abs(red - blue) < 16 && std::abs(red - green) < 16;
      if (neutral && red > 170) sight.ball += Vec2(x, y), ++sight.white;
      sight.black += y < kCrown && neutral && red < 60;
      sight.sparks += y < kCrown - 10 && red > 200 && blue < 110;
    }
  }
  sight.ball /= std::max(sight.white, 1);
  return sight;
}

TEST(Football, TheBallRidesUntilTheMouthOpensThenDropsInSparksAndComesBack) {
  std::ostringstream terminal;
  CommandLog log(terminal);
  // No such device, so the drawn face is replayed. Its mouth opens at frame 50.
  CameraHost host(log, {.size = kSize, .platform = Platform::Windows, .camera = "9999"}, "");
  const auto volume = [&] { return host.host().sound.GetVolume(0); };
  int frame = 0;
  const auto at = [&](int wanted) {
    for (; frame < wanted; ++frame) host.step();
    return look(host.draw().read());
  };

  const auto expectRideAndSparks = [&](int start) {
    const Sight leaning = at(start + 24);
    const Sight riding = at(start + 46);
    EXPECT_GT(riding.white, 400);
    EXPECT_GT(riding.black, 150);
    EXPECT_LT(riding.ball.y, kCrown - 25);
    EXPECT_GT(leaning.ball.x, riding.ball.x + 4);
    EXPECT_EQ(riding.sparks, 0);
    EXPECT_EQ(volume(), 0);

    EXPECT_GT(at(start + 54).sparks, 150);
    EXPECT_GT(volume(), 0.05);
  };

  expectRideAndSparks(0);
  const Sight falling = at(82);
  EXPECT_GT(falling.white, 400);
  EXPECT_GT(falling.ball.y, kCrown + 20);
  EXPECT_EQ(falling.black, 0);
  expectRideAndSparks(kSequenceFrames);

  EXPECT_THAT(terminal.str(), testing::Not(testing::HasSubstr("does not know the property")));
  host.entry().MienliftUnloadResource();
  const Sight unloaded = at(frame + 3);
  EXPECT_EQ(unloaded.black + unloaded.sparks, 0);
  EXPECT_EQ(volume(), 0);
}

}  // namespace
}  // namespace kelsa::test
