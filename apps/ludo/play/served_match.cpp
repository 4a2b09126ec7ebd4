/*
 * Connects the match flow to a referee in the same process. Messages of the game reach the referee
 * through hear(), and its answers go back through relay(). A throw is the exception: throwDie()
 * keeps its last message in thrown_ until playDie() sends it. position() turns the referee's board
 * into the snapshot from which Position judges a roll.
 */
#include "apps/ludo/play/served_match.h"

#include <utility>

#include <fmt/core.h>

#include "apps/ludo/play/autopilot.h"

namespace kelsa::ludo::play {

// The base takes `outlets` by move and is built first, so the log is read from outlets_.
ServedMatch::ServedMatch(const Table& table, Outlets outlets, std::uint32_t seed)
    : MatchFlow(table, std::move(outlets)),
      referee_(outlets_.log, {.mode = table.mode,
                              .game = table.game,
                              .players = static_cast<int>(table.seats.size()),
                              .color = table.seats.at(kLocalSeat).color,
                              .seed = seed,
                              .beat = 0}) {}

void ServedMatch::start() {
  relay();
  sendNames();
}

void ServedMatch::hear(int code, std::string_view text) {
  if (code < 0) outlets_.log.WARNING(fmt::format("the game is out of step with the referee: {}", text));
  // The referee hears it first, since notice() reads the referee's board.
  referee_.onGameMessage(code, text);
  MatchFlow::hear(code, text);
}

void ServedMatch::update(double seconds) {
  MatchFlow::update(seconds);
  // Running the referee now would make the other seat roll, while its die has to come through
  // throwDie().
  const bool remote_is_to_roll = table_.phase == Phase::ToRoll && !table_.awaitsPerson();
  if (remote_is_to_roll || table_.isShowingThrow() || table_.phase == Phase::Over) return;
  relay(seconds);
  // A local match makes a forced move by itself; online the game waits for a tap even then.
  if (table_.phase == Phase::Moving && referee_.awaitsChoice())
    outlets_.tap(bestPiecePoint(table_, *position_));
  // Not reached again once the phase is Over, because of the return above.
  if (referee_.isOver()) finish(referee_.board().ranking());
}

int ServedMatch::throwDie() {
  referee_.roll();  // For a person; the other seats roll as soon as the referee is let run.
  std::vector<std::string> messages = referee_.update(0);
  // Of three messages the first two go out now and the third, the throw, waits. exchange() leaves
  // an empty text in its place, which the loop skips.
  if (!messages.empty()) thrown_ = std::exchange(messages.back(), {});
  for (const std::string& message : messages) {
    if (!message.empty()) outlets_.send(message);
  }
  // Another seat may just have spent props, and built a fence that its own roll runs into.
  countProps();
  position_.emplace(position(), table_.game, outlets_.log);
  return referee_.board().dice();
}

void ServedMatch::playDie(bool chosen) {
  // The referee's answer to a chosen value goes out with a later relay().
  if (chosen) return referee_.roll(table_.die);
  // Emptied as it is sent, so the same throw cannot go out twice.
  outlets_.send(std::exchange(thrown_, {}));
}

void ServedMatch::openFenceChoice() {
  referee_.useFence();
  relay();
}

void ServedMatch::closeFenceChoice() {
  referee_.cancelFence();
  relay();
}

void ServedMatch::notice(const GameEvent& event) {
  // A seat that has built a fence still has its roll to make, so it is offered the die again.
  const bool is_to_roll =
      std::holds_alternative<event::ToRoll>(event) || std::holds_alternative<event::FenceBuilt>(event);
  // The notice of a roll comes twice when a snapshot has told of it too.
  if (!is_to_roll || table_.isShowingThrow()) return;
  // Taken before the throw and kept, because Position::outcome() adds the new six itself: one
  // earlier six and this one make two.
  sixes_ = referee_.board().sixes();
  countProps();
  offerRoll(position());
}

void ServedMatch::relay(double seconds) {
  for (const std::string& message : referee_.update(seconds)) outlets_.send(message);
}

void ServedMatch::countProps() {
  for (auto& [id, seat] : table_.seats) {
    // Overwrites the table's counts, so the referee's board decides what a seat holds.
    for (const proptype type : kKeptProps) seat.props[type] = referee_.board().heldProps(id, type);
  }
}

LocalSnapshot ServedMatch::position() const {
  const RefereeBoard& board = referee_.board();
  LocalSnapshot snapshot;
  for (const auto& [id, player] : board.getPlayers()) {
    LocalSeat& seat = snapshot.playerInfos.emplace_back();
    seat.playerId = id;
    seat.status = id == board.seat() ? PLAYER_IN_TURN : PLAYER_INGAMEING;
    seat.barrier = player->hasBarrier();
    // Every seat gets the count, but Position reads it only from the seat in turn.
    seat.sixNumber = sixes_;
    for (const Chess& chess : player->chess) seat.chesses.push_back({chess.chess_id, chess.getBoardPos()});
  }
  // Shared props are listed without an owner and fences with the seat that holds them, which is
  // how Position tells them apart.
  for (const Prop& prop : board.props_Infos.props_Infos) snapshot.props.push_back({prop.pos, prop.props_id});
  for (const auto& [owner, fences] : board.gamerProp) {
    for (const Prop& fence : fences.props_Infos) snapshot.props.push_back({fence.pos, fence.props_id, owner});
  }
  return snapshot;
}

}  // namespace kelsa::ludo::play
