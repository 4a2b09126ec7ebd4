#include "apps/ludo/play/local_match.h"

#include <algorithm>

#include "apps/ludo/play/host_message.h"
#include "ludo/match/mode_string.h"

namespace kelsa::ludo::play {
namespace {

LocalSnapshot openingBoard(const Seats& seats) {
  LocalSnapshot board;
  for (const auto& [id, seat] : seats) {
    LocalSeat& record = board.playerInfos.emplace_back();
    record.playerId = id;
    record.status = id == kLocalSeat ? PLAYER_IN_TURN : PLAYER_INGAMEING;
    record.playerType = seat.who == Who::Computer ? GAME_ROLE_COMPUTER : GAME_ROLE_LOCAL_PLAYER;
    for (int chess = 1; chess <= kChessCount; ++chess) record.chesses.push_back({chess, {id, kHome}});
  }
  return board;
}

std::vector<int> winnersOf(const LocalSnapshot& board) {
  std::vector<LocalSeat> seats = board.playerInfos;
  std::ranges::sort(seats, {}, &LocalSeat::ranking);
  std::vector<int> winners;
  for (const LocalSeat& seat : seats) {
    if (seat.ranking > 0) winners.push_back(seat.playerId);
  }
  return winners;
}

}  // namespace

LocalMatch::LocalMatch(Table table, std::optional<LocalSnapshot> board, Outlets outlets, SaveStore* store,
                       std::uint32_t seed)
    : MatchFlow(std::move(table), std::move(outlets)),
      resumed_(std::move(board)),
      store_(store),
      dice_(seed) {
  dice_.seed(kSix);  // Apart from the engine's numbers, which have the same seed.
}

void LocalMatch::start() {
  // The type for saved games lays no new props, but would also drop the rules of a quick match.
  const bool as_saved = resumed_ && table_.game != GAME_QUICK;
  outlets_.send(modeString(table_.mode, as_saved ? GAME_LOCAL_SAVE : table_.game));
  outlets_.send(message::snapshot(resumed_ ? *resumed_ : openingBoard(table_.seats), table_.seats));
  sendNames();
}

void LocalMatch::playDie(bool /*chosen*/) {
  outlets_.send(message::diceValue(table_.turn, table_.die));
}

void LocalMatch::openFenceChoice() {
  outlets_.send(message::openFenceChoice(table_.turn));
}

void LocalMatch::closeFenceChoice() {
  outlets_.send(message::closeFenceChoice());
}

// The save is also how the host learns the position, so the roll is offered when the save arrives.
void LocalMatch::notice(const GameEvent& event) {
  if (const auto* saved = std::get_if<event::Saved>(&event)) return takeSave(saved->text);
  const bool ends = std::holds_alternative<event::GameOver>(event);
  over_ |= ends;
  if (ends || std::holds_alternative<event::ToRoll>(event) ||
      std::holds_alternative<event::FenceBuilt>(event)) {
    outlets_.send(message::save());
  }
}

void LocalMatch::takeSave(std::string_view text) {
  const std::optional<LocalSnapshot> read = readSavedGame(text, outlets_.log);
  const auto known = [&](const LocalSeat& seat) { return table_.seats.contains(seat.playerId); };
  if (!read || read->playerInfos.empty() || !std::ranges::all_of(read->playerInfos, known))
    return outlets_.log.WARNING(
        "a save from the game that lists no seat, or one not at this table, is ignored");
  const LocalSnapshot& board = *read;
  if (over_) {
    if (store_) store_->remove();
    return finish(Position(board, table_.game, outlets_.log).standings(winnersOf(board)));
  }
  const bool is_opening = !resumed_ && table_.phase == Phase::Starting;
  offerRoll(board);
  // Somebody who forgot --resume can still leave before the first roll.
  if (store_ && !(is_opening && store_->holdsPersonsMatch())) store_->write({table_, board});
}

}  // namespace kelsa::ludo::play
