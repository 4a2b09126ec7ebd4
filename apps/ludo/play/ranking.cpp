/*
 * Paints the final ranking purely from the time spent in the table's phase, so nothing is stored
 * between frames. paintRanking() lays down the shade, the confetti, the banner and then the rows,
 * and this order matters because later pictures cover earlier ones. It does not look at the phase
 * itself, so the caller must pick the moment.
 */
#include "apps/ludo/play/hud.h"
#include "apps/ludo/play/layout.h"
#include "apps/ludo/play/look.h"
#include "apps/ludo/play/wording.h"

namespace kelsa::ludo::play {
namespace {

/// The last arrival plays out before the ranking covers it.
constexpr double kDelaySeconds = 1.1;
constexpr double kAppearSeconds = 0.35;
constexpr float kRowPitch = 98;
constexpr int kConfettiCount = 36;
constexpr std::array kMedals{"rank_first", "rank_second", "rank_third"};

/// Spreads numbers evenly over 0 to 1 in no visible order.
float scatter(double number, double stride) {
  // scatter(3, 0.382) is the fraction of 1.146, so 0.146. The same input gives the same number,
  // which keeps a piece of confetti on its path from frame to frame.
  return static_cast<float>(std::fmod(number * stride, 1.0));
}

void paintConfetti(Painter& painter, double seconds) {
  // The top left corner is half a screen from the centre. The extra 30 let confetti appear and
  // vanish beyond the edge.
  const Vec2 half = glm::abs(painter.fromScreen({0, 0})) + 30.0F;
  for (int i = 0; i < kConfettiCount; ++i) {
    // Counted in heights of the fall. Piece 1 falls 0.22 + 0.14 * 0.382 = 0.273 heights a second
    // and starts 0.7071 behind, so it appears after about 2.6 seconds.
    const double fallen = seconds * (0.22 + 0.14 * scatter(i, 0.382)) - scatter(i, 0.7071);
    if (fallen < 0) continue;
    const float sway = 2 * pulse(seconds + i, 2.3) - 1;
    // The fraction of `fallen` sets the height: 1.25 gives 0.25, a quarter of the way down on the
    // second fall.
    painter.image(
        tinted("confetti", static_cast<playercolor>(i % kSeatCount + 1)),
        {.at = half * Vec2(2 * scatter(i, 0.57) - 1, 1 - 2 * scatter(fallen, 1)) + Vec2(22 * sway, 0),
         .scale = 0.8F + 0.6F * scatter(i, 0.618),
         .angle = sway});
  }
}

void paintRow(Painter& painter, const Seat& seat, std::size_t index, Vec2 at, float shown) {
  // The row slides in from 60 to the right; an overshoot of 1.1 carries it 6 too far to the left.
  at.x += 60 * (1 - overshoot(shown));
  const auto place = [&](float x, float y, float scale = 1) {
    return Placement{.at = at + Vec2(x, y), .scale = scale, .opacity = shown};
  };
  painter.image(tinted("row", seat.color), place(0, 0));
  // The fourth row has index 3, past the medals, and shows the number 4.
  if (index < kMedals.size()) {
    painter.image(kMedals[index], place(-196, 0, 0.44F));
  } else {
    painter.text(std::to_string(index + 1), {.size = 34, .width = 60, .color = kLavender}, place(-196, 1));
  }
  // A box 300 wide centred on x 8 begins at -142, clear of the medal at -196.
  painter.text(seat.name, {.size = 30, .width = 300, .left_aligned = true}, place(8, 13));
  painter.text(role(seat), {.size = 17, .width = 300, .left_aligned = true}, place(8, -19));
  painter.image(tinted("emblem", seat.color), place(196, 0));
}

}  // namespace

void paintRanking(Painter& painter, const Table& table) {
  const double seconds = table.secondsInPhase() - kDelaySeconds;
  if (seconds <= 0) return;
  const float shown = share(seconds, kAppearSeconds);
  painter.image("host/shade", {.scale = 10'000, .opacity = 0.8F * shown});
  paintConfetti(painter, seconds);

  // Four seats give 4 * 98 / 2 = 196, which puts the rows at 98, 0, -98 and -196 and the banner at
  // 216.
  const float top = static_cast<float>(table.ranking.size()) * kRowPitch / 2;
  const Placement banner{.at = {0, top + 20}, .scale = overshoot(shown)};
  painter.image("host/banner", banner);
  painter.text(headline(table), {.size = 46, .width = 480, .color = kInk},
               {.at = banner.at + Vec2(0, 9), .scale = banner.scale});
  // Row 1 starts to appear after 0.25 seconds, row 4 after 1. Each ranked id needs a seat, since
  // at() throws otherwise.
  for (std::size_t i = 0; i < table.ranking.size(); ++i) {
    const auto row = static_cast<float>(i + 1);
    paintRow(painter, table.seats.at(table.ranking[i]), i, {0, top - row * kRowPitch},
             share(seconds - 0.25 * row, kAppearSeconds));
  }
}

}  // namespace kelsa::ludo::play
