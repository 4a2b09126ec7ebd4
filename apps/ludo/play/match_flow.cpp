/*
 * Drives a match through its phases, between the game's messages and the players' input. Messages
 * enter through hear, time through update and input through click and key; they change the table,
 * and enter marks each change of phase. A turn starts when offerRoll gets a position, runs through
 * Rolling and Showing, and reaches the game in handOver. Derived classes supply the die and the
 * sending, and answer events in notice.
 */
#include "apps/ludo/play/match_flow.h"

#include <algorithm>

#include <fmt/core.h>

#include "apps/ludo/play/autopilot.h"
#include "apps/ludo/play/host_message.h"
#include "apps/ludo/play/layout.h"
#include "ludo/protocol/fields.h"

namespace kelsa::ludo::play {
namespace {

// The pause before each automatic click, so that people can follow it.
constexpr double kBeatSeconds = 0.45;

/// The game moves on as soon as it knows the value, so the host keeps it back while people read it.
double readingSeconds(const Table& table) {
  const bool is_person = table.inTurn().who == Who::Person;
  switch (table.outcome) {
    case Outcome::Choice:
      // A person with a choice needs no delay, since the value stays in view while they choose.
      return is_person ? 0 : 0.4;
    case Outcome::OneMove:
      return 0.4;
    case Outcome::ThirdSix:
      return 1.6;
    default:
      return is_person ? 1.0 : 0.7;
  }
}

}  // namespace

void MatchFlow::hear(int code, std::string_view text) {
  for (const GameEvent& event : readEvents(code, text, outlets_.log)) {
    // The table reacts first, so notice already sees the new phase. After a built fence, for
    // example, it is ToRoll again before a local match asks for a save.
    std::visit([this](const auto& known) { react(known); }, event);
    notice(event);
  }
}

void MatchFlow::update(double seconds) {
  table_.time += seconds;
  idle_seconds_ += seconds;
  // These checks run in this order so that one frame can pass through both: a person's roll with a
  // choice is revealed and handed over at once, as its reading time is 0.
  if (table_.phase == Phase::Rolling && table_.secondsInPhase() >= kRollSeconds) reveal();
  if (table_.phase == Phase::Showing && table_.secondsInPhase() >= readingSeconds(table_)) handOver();
  if (table_.isBeforeRoll() && !table_.awaitsPerson()) {
    // Goes straight to press, because click turns away input while no person is awaited.
    if (const auto point = clickAfterBeat()) press(*point);
  }
}

void MatchFlow::click(Vec2 point) {
  if (table_.awaitsPerson()) press(point);
}

void MatchFlow::key(int character) {
  if (!table_.awaitsPerson()) return;
  if (character == ' ' && table_.phase == Phase::ToRoll) roll();
  if (character == kEscape) putBack();
  // The character's distance from '0' is the value: '4' gives 4.
  if (table_.phase == Phase::ChoosingValue && isDiceValue(character - '0')) choose(character - '0');
}

std::optional<Vec2> MatchFlow::autoplayClick() {
  // Returns the point without pressing it, but uses up the beat, so the caller has to pass the
  // click on.
  return table_.awaitsPerson() ? clickAfterBeat() : std::nullopt;
}

void MatchFlow::offerRoll(const LocalSnapshot& board) {
  const auto in_turn = std::ranges::find(board.playerInfos, PLAYER_IN_TURN, &LocalSeat::status);
  if (in_turn == board.playerInfos.end() || !table_.seats.contains(in_turn->playerId))
    return outlets_.log.WARNING("no roll to offer: the game's position has no seat of this table in turn");
  const int seat = in_turn->playerId;
  // Renewed even if the offer stands: a built fence changes the position but not the turn.
  position_.emplace(board, table_.game, outlets_.log);
  if (table_.phase == Phase::ToRoll && seat == table_.turn) return;  // Only the position is news.
  // Must be worked out before the turn is overwritten. If seat 2 has just moved and is in turn
  // again, it rolls again and hears no turn sound.
  table_.rolls_again = table_.isUnderWay() && seat == table_.turn;
  table_.turn = seat;
  table_.victim.reset();
  enter(Phase::ToRoll);
  if (table_.awaitsPerson() && !table_.rolls_again) outlets_.jukebox.play(cue::kYourTurn);
}

void MatchFlow::sendNames() const {
  for (const auto& [id, seat] : table_.seats) outlets_.send(message::name(id, seat.name));
}

void MatchFlow::finish(std::vector<int> ranking) {
  table_.ranking = std::move(ranking);
  // The ranking must not be empty, since its first seat decides the sound.
  const bool celebrate =
      table_.mode == GAME_VS_AUDIENCE || table_.seats.at(table_.ranking.front()).who == Who::Person;
  outlets_.jukebox.play(celebrate ? cue::kWin : cue::kGameOver);
  enter(Phase::Over);
}

void MatchFlow::react(const event::Captured& captured) {
  if (table_.seats.contains(captured.victim)) table_.victim = captured.victim;
}

void MatchFlow::react(const event::PropPicked& picked) {
  // Online, the game tells of the user's prop on landing and again when the server confirms it.
  if (table_.pickup && table_.pickup->time >= table_.phase_began) return;
  if (!table_.seats.contains(picked.seat)) {
    return outlets_.log.WARNING(
        fmt::format("a prop picked up in seat {}, which is not at the table", picked.seat));
  }
  // A roll prop takes effect at once and is never held, so it is not counted.
  if (picked.type != PROP_TYPE_ROLL) ++table_.seats.at(picked.seat).props[picked.type];
  table_.pickup = {picked.seat, picked.type, picked.at, table_.time};
  outlets_.jukebox.play(voice::VOICE_GET_PROP);
}

void MatchFlow::react(const event::FenceCellPicked&) {
  // In any other phase the message changes nothing.
  if (table_.phase == Phase::PlacingFence) enter(Phase::ConfirmingFence);
}

void MatchFlow::react(const event::FenceBuilt&) {
  // The fence is paid for once it stands, so putting it back costs nothing.
  --table_.seats.at(table_.turn).props[PROP_TYPE_SET_OBSTACLE];
  enter(Phase::ToRoll);
}

// The sounds are also all that the game tells of a chosen chessman and of a refused fence cell.
void MatchFlow::react(const event::PlaySound& sound) {
  outlets_.jukebox.play(sound.id, sound.loop);
  const bool moves =
      sound.id == voice::VOICE_FLY || sound.id == voice::VOICE_MOVING || sound.id == voice::VOICE_END;
  if (table_.phase == Phase::Choosing && moves) enter(Phase::Moving);
  if (table_.phase == Phase::ConfirmingFence && sound.id == voice::VOICE_OBSTACLE_CANCEL)
    enter(Phase::PlacingFence);
}

void MatchFlow::react(const event::StopSound& sound) {
  outlets_.jukebox.stop(sound.id);
}

void MatchFlow::enter(Phase phase) {
  table_.phase = phase;
  table_.phase_began = table_.time;
  // Every new phase gives the automatic player a full beat to wait.
  idle_seconds_ = 0;
}

std::optional<Vec2> MatchFlow::clickAfterBeat() {
  if (idle_seconds_ < kBeatSeconds) return std::nullopt;
  // Reset even if no click follows, so the next try comes a beat later. The position must be known
  // by now; offerRoll sets it before it enters ToRoll.
  idle_seconds_ = 0;
  return nextClick(table_, *position_);
}

void MatchFlow::press(Vec2 point) {
  // Prop buttons come first, so that a press on one during a fence choice isn't taken for a tap on
  // the board.
  if (table_.isBeforeRoll() && pressPropButton(point)) return;
  if (table_.phase == Phase::ToRoll) {
    if (layout::hits(point, layout::die(table_.turn), layout::kHalfDie)) roll();
  } else if (table_.phase == Phase::ChoosingValue) {
    for (int value = 1; value <= kSix; ++value) {
      if (layout::hits(point, layout::value(table_.turn, value), layout::kHalfValue)) choose(value);
    }
  } else {
    outlets_.tap(point);
  }
}

bool MatchFlow::pressPropButton(Vec2 point) {
  for (const proptype prop : kKeptProps) {
    if (table_.inTurn().held(prop) <= 0) continue;
    if (!layout::hits(point, layout::propButton(table_.turn, prop), layout::kHalfButton)) continue;
    // Read before putBack, which ends the use.
    const bool was_in_use = table_.propInUse() == prop;
    putBack();
    // Pressing the other prop's button swaps them. putBack may decline in the frame in which a
    // prop was taken up; the phase is then not ToRoll and nothing new is taken.
    if (!was_in_use && table_.phase == Phase::ToRoll) takeUp(prop);
    return true;
  }
  return false;
}

void MatchFlow::takeUp(proptype prop) {
  outlets_.jukebox.play(voice::VOICE_USE_PROP);
  if (prop == PROP_TYPE_SET_DICE) return enter(Phase::ChoosingValue);
  // Entered before the game is asked, because a picked cell counts only in this phase.
  enter(Phase::PlacingFence);
  openFenceChoice();
}

void MatchFlow::putBack() {
  // The game opens a fence choice in its next frame but cancels at once, so a cancel must not overtake.
  if (!table_.propInUse() || table_.secondsInPhase() <= 0) return;
  if (table_.propInUse() == PROP_TYPE_SET_OBSTACLE) closeFenceChoice();
  enter(Phase::ToRoll);
}

void MatchFlow::roll() {
  die_was_chosen_ = false;
  // The value is fixed before the animation, which ends on it.
  setDie(throwDie());
  outlets_.jukebox.play(cue::kRoll);
  enter(Phase::Rolling);
}

void MatchFlow::choose(int value) {
  die_was_chosen_ = true;
  // A chosen value costs the prop here and skips Rolling.
  --table_.seats.at(table_.turn).props[PROP_TYPE_SET_DICE];
  setDie(value);
  reveal();
}

void MatchFlow::setDie(int value) {
  table_.die = value;
  // Needs the position from offerRoll. The outcome sets the reading time and the phase after it.
  table_.outcome = position_->outcome(value);
}

void MatchFlow::reveal() {
  table_.seats.at(table_.turn).last_roll = table_.die;
  if (table_.hasPlayableSix()) outlets_.jukebox.play(cue::kSix);
  enter(Phase::Showing);
}

void MatchFlow::handOver() {
  // The phase changes before the game learns the value, since its moving sounds are what end
  // Choosing. A computer's choice goes straight to Moving.
  enter(table_.outcome == Outcome::Choice && table_.inTurn().who == Who::Person ? Phase::Choosing
                                                                                : Phase::Moving);
  playDie(die_was_chosen_);
}

}  // namespace kelsa::ludo::play
