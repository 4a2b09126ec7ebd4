/*
 * Runs the match on a `RefereeBoard` and queues the texts for the game in `outbox_`, which
 * `update` empties. Each phase begins in `enter` with a new serial, and the game's echo of that
 * serial sets `echoed_`; only then does `act` move on, after the beat. A turn goes from `showDice`
 * to `play`, which applies the move, ends the roll and announces the next one. Messages from the
 * game come in through `receive`, and a choice or fence that does not fit sets `snapshot_due_` for
 * the next `update`.
 */
#include "apps/ludo/referee.h"

#include <utility>

#include "apps/ludo/server_messages.h"
#include "ludo/match/mode_string.h"
#include "ludo/protocol/fields.h"
#include "ludo/protocol/ludo_app_invoker.h"

namespace kelsa::ludo {
namespace {

// In seconds. The longest move, with a fence, a capture and its tears, is well within the first.
constexpr double kPatience = 10;
constexpr double kLastMove = 3;

}  // namespace

// The mode string waits in the outbox from the start, so the first `update` returns it ahead of
// the first snapshot.
Referee::Referee(Log& log, const RefereeSettings& settings)
    : log_(log),
      settings_(settings),
      board_(log, settings.game, settings.players, settings.seed),
      outbox_{modeString(settings.mode, settings.game)} {}

std::vector<std::string> Referee::update(double seconds) {
  waited_ += seconds;
  if (phase_ != Phase::Over && !echoed_ && waited_ > kPatience) {
    // Perhaps the game is choosing a fence cell that nobody asked for, which would hold its queue.
    outbox_.push_back(server::cancelFence());
    snapshot_due_ = true;
  }
  if (snapshot_due_) sendSnapshot();
  // Not with the move before it: an audience keeps no more than five operations waiting.
  if (echoed_) announceExpiry();
  if (echoed_ && waited_ >= settings_.beat) act();
  return std::exchange(outbox_, {});
}

bool Referee::isOver() const {
  // A late request for a snapshot holds this back, and sending it starts the 3 seconds anew.
  return phase_ == Phase::Over && !snapshot_due_ && waited_ > kLastMove;
}

bool Referee::isPerson() const {
  return settings_.mode == GAME_VS_ONLINE && board_.seat() == kLocalSeat;
}

// Must run before the message that opens the phase is built, since that message carries the new
// serial. An echo of the old one then no longer counts.
void Referee::enter(Phase phase) {
  phase_ = phase;
  ++serial_;
  echoed_ = false;
  waited_ = 0;
}

void Referee::act() {
  if (phase_ == Phase::Roll && !isPerson()) {
    // The computer is no strategist: it drops a fence anywhere, and asks for a six whenever that is safe.
    if (const Pos cell = board_.randomCell(); board_.placeFence(cell)) announceFence(cell);
    // The `&&` stops before `spendProp` once a six has been counted, so the prop is kept for
    // later.
    showDice(board_.sixes() == 0 && board_.spendProp(PROP_TYPE_SET_DICE) ? kSix : board_.throwDie());
  } else if (phase_ == Phase::Move) {
    play(board_.suggestChoice());
  }
}

void Referee::roll(std::optional<int> chosen) {
  if (!awaitsRoll()) return;
  // The value is checked first, so one outside 1 to 6 costs no prop.
  if (chosen && !(isDiceValue(*chosen) && board_.spendProp(PROP_TYPE_SET_DICE))) return;
  cancelFence();
  // The echo may have come since the last `update`, so fences that have ended are announced here,
  // before the value.
  announceExpiry();
  showDice(chosen ? *chosen : board_.throwDie());
}

void Referee::useFence() {
  if (!awaitsRoll() || placing_fence_ || heldProps(PROP_TYPE_SET_OBSTACLE) == 0) return;
  placing_fence_ = true;
  announceExpiry();
  announceFence(kNowhere);
}

void Referee::cancelFence() {
  if (std::exchange(placing_fence_, false)) outbox_.push_back(server::cancelFence());
}

void Referee::announceFence(Pos cell) {
  outbox_.push_back(server::prop(OP_USE_TOOL, board_.seat(), {PROP_TYPE_SET_OBSTACLE, cell}));
}

void Referee::announceExpiry() {
  for (const auto& [owner, fences] : std::exchange(expired_, {})) {
    for (const Prop& fence : fences.props_Infos)
      outbox_.push_back(server::prop(OP_SERVER_REMOVE_TOOL, owner, fence));
  }
}

void Referee::showDice(int value) {
  // A value that allows no move leads to `Move` even for a person: there `suggestChoice` gives 0,
  // and `play` ends the roll without moving a piece.
  enter(board_.takeRoll(value) && isPerson() ? Phase::Choice : Phase::Move);
  outbox_.push_back(server::diceValue(board_, serial_));
}

void Referee::play(int chess_id) {
  const std::optional move = chess_id != 0 ? std::optional(board_.play(chess_id)) : std::nullopt;
  // Has to follow `board_.play`, which moves for the seat in turn, because this may pass the turn.
  expired_ = board_.endRoll();
  enter(board_.isDecided() ? Phase::Over : Phase::Roll);

  // Only snapshots tell a player of barriers. An audience knows none, and would report the move as wrong.
  const bool watched = settings_.mode == GAME_VS_AUDIENCE;
  // The snapshot takes the place of both the move and the roll notice, as the board already stands
  // at the next phase.
  if (move && watched && move->passed_barrier) return sendSnapshot();
  if (move) announce(*move);
  if (phase_ == Phase::Over) return sendSnapshot();
  if (move && !watched && move->opened_barrier) sendSnapshot();
  outbox_.push_back(server::rollNotice(board_, serial_));
}

void Referee::announce(const RefereeBoard::Move& move) {
  outbox_.push_back(server::move(move));
  if (move.victim) outbox_.push_back(server::capture(*move.victim, move.seat));
  if (move.picked) outbox_.push_back(server::prop(OP_PICK_TOOL, move.seat, *move.picked));
  if (move.laid) outbox_.push_back(server::prop(OP_SERVER_GEN_TOOL, move.seat, *move.laid));
}

void Referee::sendSnapshot() {
  cancelFence();
  outbox_.push_back(server::snapshot(board_, settings_.color, phase_ != Phase::Roll, serial_));
  snapshot_due_ = false;
  echoed_ = false;
  waited_ = 0;
}

void Referee::onGameMessage(int code, std::string_view text) {
  // Only marked here, because the call may come from inside the game's send; the next `update`
  // answers.
  if (code < 0) snapshot_due_ = true;
  if (code == SUB_SEND_JSON_OP)
    Fields::forEachIn(text, log_, [this](const Fields& record) { receive(record); });
}

void Referee::receive(const Fields& record) {
  const auto code = static_cast<op>(record.number("operation"));
  const Fields info = record.object("extInfo");
  const Fields ext = info.findObject("ext");
  const bool fresh = ext.findNumber(server::kSerial) == serial_;
  const bool by_person = ext.findNumber(ARGS_FROM_SERVER) != 1;
  if (code == OP_NOTIFY_ROLLDICE || code == OP_SHOW_DICE) {
    // A stale echo stops at `fresh`, and a repeated one finds `echoed_` set, so neither restarts
    // the beat.
    if (fresh && !std::exchange(echoed_, true)) waited_ = 0;
  } else if (code == OP_TAKEOFF_CHESS || code == OP_MOVE_CHESS) {
    if (by_person) receiveChoice(info.number("chessId"));
    // The game sees no move where there is one.
    if (!by_person && fresh && phase_ == Phase::Choice) snapshot_due_ = true;
  } else if (code == OP_USE_TOOL) {
    receiveFence({ext.decimal("board"), ext.decimal("x"), ext.decimal("y")});
  }
}

void Referee::receiveChoice(int chess_id) {
  // `play` leaves the `Choice` phase, or opens a new one only after another roll, so the same
  // choice sent twice in a row gets a snapshot the second time.
  if (phase_ == Phase::Choice && board_.mayChoose(chess_id)) {
    play(chess_id);
  } else {
    snapshot_due_ = true;
  }
}

void Referee::receiveFence(Pos cell) {
  // The request is used up even when the cell is refused. The prop is not, so the person may ask
  // again.
  if (std::exchange(placing_fence_, false) && board_.placeFence(cell)) {
    announceFence(cell);
  } else {
    snapshot_due_ = true;
  }
}

}  // namespace kelsa::ludo
