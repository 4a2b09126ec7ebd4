/*
 * Paints the host's controls around the board from the Table alone, afresh at each call of
 * paintTable. No animation state is kept here: place, scale and opacity follow from the seconds
 * spent in the phase or since a pickup, so the same table gives the same picture. The phase
 * decides which parts appear, and layout says where they lie.
 */
#include "apps/ludo/play/hud.h"

#include <fmt/core.h>

#include "apps/ludo/play/layout.h"
#include "apps/ludo/play/look.h"
#include "apps/ludo/play/wording.h"

namespace kelsa::ludo::play {
namespace {

constexpr double kPopSeconds = 0.22;
constexpr double kFlightSeconds = 0.7;

std::string_view iconOf(proptype type) {
  return type == PROP_TYPE_ROLL ? "diceagain" : type == PROP_TYPE_SET_DICE ? "controlldice" : "props_sys";
}

std::string pips(int value) {
  return fmt::format("host/pips_{}", value);
}

bool isFlying(const Table& table) {
  // The pickup stays in the table after landing, so its age decides whether it still flies.
  return table.pickup && table.time - table.pickup->time < kFlightSeconds;
}

/// A prop is counted when it arrives.
int shownCount(const Table& table, int seat, proptype type) {
  const bool on_its_way = isFlying(table) && table.pickup->seat == seat && table.pickup->type == type;
  // The table counts a prop at the pickup, so one in flight is taken off again: with two held and
  // one on its way the button shows 1.
  return table.seats.at(seat).held(type) - (on_its_way ? 1 : 0);
}

// Three states show here: a faint empty button, a dimmed one while its seat can't use it, and a
// full one before the roll. It also pulses while a person may take the prop up.
void paintPropButton(Painter& painter, const Table& table, int seat, proptype type) {
  const Vec2 at = layout::propButton(seat, type);
  if (shownCount(table, seat, type) <= 0) return painter.image("host/button", {.at = at, .opacity = 0.1F});
  const bool in_turn = seat == table.turn;
  const bool usable = in_turn && table.phase == Phase::ToRoll && table.awaitsPerson();
  const float opacity = in_turn && table.isBeforeRoll() ? 1 : 0.6F;
  const float scale = usable ? 1 + 0.04F * pulse(table.secondsInPhase(), 1.2) : 1;
  painter.image("host/button", {.at = at, .scale = scale, .opacity = opacity});
  painter.image(iconOf(type), {.at = at + Vec2(-18, 1), .scale = 0.92F});
  // Pressing the button of a prop in use puts it back, so a cancel sign replaces the count.
  if (in_turn && table.propInUse() == type && table.awaitsPerson()) {
    painter.image("btn_cancel", {.at = at + Vec2(24, 1), .scale = 0.62F});
  } else {
    painter.text(fmt::format("×{}", shownCount(table, seat, type)), {.size = 21, .width = 44, .color = kInk},
                 {.at = at + Vec2(24, 2)});
  }
}

void paintPanel(Painter& painter, const Table& table, int id) {
  const Seat& seat = table.seats.at(id);
  painter.image("host/panel", {.at = layout::panel(id)});
  if (id == table.turn && table.isUnderWay())
    painter.image(tinted("panel", seat.color), {.at = layout::panel(id)});
  painter.image("host/well", {.at = layout::die(id)});
  // Until a seat has rolled, last_roll is not positive and confetti in its colour fills the well.
  painter.image(seat.last_roll > 0 ? pips(seat.last_roll) : tinted("confetti", seat.color),
                {.at = layout::die(id), .scale = seat.last_roll > 0 ? 0.75F : 1.6F, .opacity = 0.4F});

  // Uses the shown count, so the panel changes its arrangement when the first prop lands, not when
  // it is picked up. With props the name moves up to make room for the buttons; without them the
  // role stands below it.
  const bool has_props =
      std::ranges::any_of(kKeptProps, [&](proptype type) { return shownCount(table, id, type) > 0; });
  for (const proptype type : kKeptProps) {
    // One kept prop is enough to paint all the buttons, the empty ones faintly.
    if (has_props) paintPropButton(painter, table, id, type);
  }
  const Vec2 caption = layout::caption(id);
  painter.text(seat.name, {.size = 26, .width = 230}, {.at = caption + Vec2(0, has_props ? 31 : 15)});
  if (has_props) return;
  painter.text(role(seat), {.size = 18, .width = 230, .color = kLavender}, {.at = caption + Vec2(0, -17)});
}

void paintFace(Painter& painter, playercolor color, std::string_view face, const Placement& placement) {
  painter.image(tinted("die", color), placement);
  painter.image(face, placement);
}

void paintWaitingDie(Painter& painter, const Table& table) {
  const playercolor color = table.inTurn().color;
  Placement die{.at = layout::die(table.turn)};
  if (table.phase == Phase::ToRoll) {
    const double seconds = table.secondsInPhase();
    // The easing starts at 0 and ends at 1, so the die pops up from 0.6 to full size in 0.22
    // seconds and grows slightly past it on the way.
    die.scale = glm::mix(0.6F, 1.0F, overshoot(share(seconds, kPopSeconds)));
    // Glow and beat are for a person; a computer's die just waits.
    if (table.awaitsPerson()) {
      const float beat = pulse(seconds, 1.2);
      painter.image("host/glow",
                    {.at = die.at, .scale = 0.9F + 0.15F * beat, .opacity = 0.45F + 0.5F * beat});
      die.scale += 0.07F * beat;
    }
  }
  paintFace(painter, color, "host/cube", die);
}

/// It hops twice, turns once and shows its faces ever more slowly.
void paintRollingDie(Painter& painter, const Table& table) {
  const float done = share(table.secondsInPhase(), kRollSeconds);
  // Falls from 1 to 0, fast at first. Turn and faces both follow it, so they slow down together
  // and the die ends upright.
  const float left = (1 - done) * (1 - done);
  const float hop = std::abs(std::sin(2 * kPi * done)) * (1 - done);
  // Adding 5 is the same as going back one face modulo 6, and the step count falls from 9 to 0, so
  // the faces count up to the real value. For a die of 4 the last steps 2, 1, 0 show 2, 3, 4.
  const int face = (table.die - 1 + 5 * static_cast<int>(left * 9)) % kSix + 1;
  paintFace(
      painter, table.inTurn().color, pips(face),
      {.at = layout::die(table.turn) + Vec2(0, 26 * hop), .scale = 1 + 0.2F * hop, .angle = 2 * kPi * left});
}

void paintDie(Painter& painter, const Table& table) {
  if (table.isBeforeRoll()) return paintWaitingDie(painter, table);
  if (table.phase == Phase::Rolling) return paintRollingDie(painter, table);
  // Swells once and settles: the scale goes from 1.05 to 1.17 after 0.11 seconds and back.
  const float landing =
      table.phase == Phase::Showing ? std::sin(kPi * share(table.secondsInPhase(), kPopSeconds)) : 0;
  const Placement die{.at = layout::die(table.turn), .scale = 1.05F + 0.12F * landing};
  if (table.hasPlayableSix()) painter.image("host/glow", {.at = die.at, .opacity = 0.7F});
  paintFace(painter, table.inTurn().color, pips(table.die), die);
}

void paintValues(Painter& painter, const Table& table) {
  const playercolor color = table.inTurn().color;
  painter.image("host/panel", {.at = layout::valuePanel(table.turn)});
  painter.image(tinted("panel", color), {.at = layout::valuePanel(table.turn)});
  for (int value = 1; value <= kSix; ++value) {
    // The faces pop up one after another, 0.03 seconds apart. Before its turn a face has a
    // negative time, which share clamps to 0, so its scale is 0. The 6 starts at 0.18 seconds and
    // is full at 0.40.
    const float grown = overshoot(share(table.secondsInPhase() - 0.03 * value, kPopSeconds));
    paintFace(painter, color, pips(value), {.at = layout::value(table.turn, value), .scale = 0.6F * grown});
  }
}

// Needs a pickup in the table; paintTable checks that through isFlying.
void paintFlyingProp(Painter& painter, const Table& table) {
  const auto& [seat, type, from, time] = *table.pickup;
  const float done = share(table.time - time, kFlightSeconds);
  // A roll prop is used up at once and has no button, so it flies to the die.
  const Vec2 goal = type == PROP_TYPE_ROLL ? layout::die(seat) : layout::propButton(seat, type);
  // Cubing the share makes a slow start: halfway through the time the prop has gone an eighth of
  // the way and is at its largest, 1.7 times its size.
  painter.image(iconOf(type), {.at = glm::mix(painter.fromScreen({from.x, from.y}), goal, done * done * done),
                               .scale = 1 + 0.7F * std::sin(kPi * done)});
}

void paintRules(Painter& painter, gametype game) {
  if (game != GAME_MAGIC) {
    return painter.text(ruleLine(game), {.size = 20, .width = 730, .color = kLavender},
                        {.at = layout::kRuleLine});
  }
  // The magic game explains its three props side by side; other games have one line of text.
  for (const auto& [type, x] :
       {std::pair{PROP_TYPE_ROLL, -295}, {PROP_TYPE_SET_DICE, -102}, {PROP_TYPE_SET_OBSTACLE, 160}}) {
    const Vec2 at = layout::kRuleLine + Vec2(x, 0);
    painter.image(iconOf(type), {.at = at, .scale = 0.9F});
    painter.text(propLine(type), {.size = 20, .width = 200, .color = kLavender, .left_aligned = true},
                 {.at = at + Vec2(130, 0)});
  }
}

void paintHint(Painter& painter, const Table& table) {
  // The lit bar tells people that the match waits for them.
  const bool lit = table.awaitsPerson();
  painter.image(lit ? "host/hint_lit" : "host/hint", {.at = layout::kHint});
  painter.text(hint(table), {.size = 25, .width = 700, .color = lit ? kInk : kWhite},
               {.at = layout::kHint + Vec2(0, 1)});
}

}  // namespace

// The order matters where parts overlap: the die lies on its seat's panel and the values cover a
// neighbour's, so both come after all the panels.
void paintTable(Painter& painter, const Table& table) {
  painter.clear();
  paintRules(painter, table.game);
  for (const auto& [id, seat] : table.seats) paintPanel(painter, table, id);
  if (table.isUnderWay()) paintDie(painter, table);
  if (table.phase == Phase::ChoosingValue) paintValues(painter, table);
  if (isFlying(table)) paintFlyingProp(painter, table);
  if (table.phase == Phase::Over) paintRanking(painter, table);
  paintHint(painter, table);
}

}  // namespace kelsa::ludo::play
