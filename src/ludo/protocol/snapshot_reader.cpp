/*
 * Turns the fields of a snapshot's "extInfo" into a `LocalSnapshot` or a `ServerSnapshot`. Both
 * entry points send the seats through one shared loop, which gets the reader for its kind of seat
 * as a function, and then read the props. A reader throws on a field that it can't accept, and the
 * list around it drops just that element. Unknown codes and unplayable dice fall back to a default
 * instead, so that they don't cost the match a seat.
 */
#include "ludo/protocol/snapshot_reader.h"

#include <algorithm>

namespace kelsa::ludo {
namespace {

/// A code that the game does not know counts as "none"; the seat still plays.
template <class Code>
Code readCode(const Fields& record, std::string_view key, Code highest, Log& log) {
  // A missing code becomes 0 without a log line; a negative one, or one above `highest`, is logged
  // first.
  const auto code = static_cast<Code>(record.findNumber(key).value_or(0));
  if (code >= Code{} && code <= highest) return code;
  log.debug_log("%sunknown \"%s\" %d counts as 0", JSON_TAG, key, code);
  return Code{};
}

void readSeat(const Fields& record, SeatInfo& seat, Log& log) {
  seat.playerId = record.seat("playerId");
  seat.oriPlayerId = record.findServerId("oriPlayerId").value_or(0);
  if (seat.playerId == kLocalSeat) seat.playerColor = readCode(record, "playerColor", COLOR_BLUE, log);
  seat.status = readCode(record, "status", PLAYER_WIN_LEAVE, log);
  seat.chessSkin = record.findText("chessSkin").value_or("");
}

void readChessmen(const Fields& record, SeatInfo& seat, Log& log) {
  record.forEach("chesses", log, [&](const Fields& chess) {
    const Cell cell{chess.number("x"), chess.number("y")};
    // Off the grid a chessman is at home or on the finish, which belong to its owner's board, so
    // "boardId" is not even read. This needs `seat.playerId`, so `readSeat` has to run first.
    const int board = cell.isOnGrid() ? chess.number("boardId") : seat.playerId;
    seat.chesses.push_back({chess.chessId(), checkCell({board, cell})});
  });
}

template <class Seat>
std::vector<Seat> readSeats(const Fields& info, Log& log, Seat (*read)(const Fields&, Log&)) {
  std::vector<Seat> seats;
  info.forEach("playerInfos", log, [&](const Fields& record) {
    // A seat joins the list only after it was read in full. Of two good records for seat 2 the
    // first wins; if the first was bad, the second still counts.
    if (std::ranges::count(seats, record.seat("playerId"), &Seat::playerId) > 0) {
      throw BadField("playerId", "names a seat that is listed already");
    }
    seats.push_back(read(record, log));
  });
  return seats;
}

PropInfo readProp(const Fields& record, int owner) {
  const Pos pos = checkCell({record.number("board"), record.number("x"), record.number("y")});
  const auto type = static_cast<proptype>(record.number("type"));
  // Only a system prop needs a real type; a fence keeps whatever number was sent.
  if (owner == 0 && !isPropType(type)) throw BadField("type", "is no prop type");
  return {pos, type, owner};
}

/// A seat in turn without a playable value rolls again; otherwise the match would never start.
std::optional<int> readHeldDice(const Fields& current, Log& log) {
  if (current.findNumber("operation") != static_cast<int>(OP_SHOW_DICE)) return std::nullopt;
  const int dicenum = current.findNumber("dicenum").value_or(0);
  if (isDiceValue(dicenum)) return dicenum;
  log.debug_log("%s\"dicenum\" %d is no dice value: the seat rolls again", JSON_TAG, dicenum);
  return std::nullopt;
}

LocalSeat readLocalSeat(const Fields& record, Log& log) {
  LocalSeat seat;
  readSeat(record, seat, log);
  readChessmen(record, seat, log);
  if (record.findNumber("playerType") == static_cast<int>(GAME_ROLE_COMPUTER)) {
    seat.playerType = GAME_ROLE_COMPUTER;
  }
  // A negative place counts as none.
  seat.ranking = std::max(record.findNumber("ranking").value_or(0), 0);
  seat.barrier = record.findBoolean("barrier").value_or(true);
  if (seat.status == PLAYER_IN_TURN) {
    seat.dicenum = readHeldDice(record.findObject("currentOp"), log);
    seat.sixNumber = std::max(record.findNumber("sixNumber").value_or(0), 0);
  }
  return seat;
}

// `dicenum` is kept even when it can't be played, because it may have to be echoed. With
// "showdice" "1" and "dicenum" 9 the state stays `Unknown` and the 9 is stored.
ServerSeat::CurrentOp readCurrentOp(const Fields& ext, Log& log) {
  using enum ServerSeat::CurrentOp::ShowDice;
  ServerSeat::CurrentOp current{.dicenum = ext.findDecimal("dicenum"),
                                .sixnum = ext.findDecimal("sixnum").value_or(0),
                                .ext = ext.toExt()};
  const std::optional<std::string> showdice = ext.findText("showdice");
  if (showdice == "0") {
    current.showdice = ToRoll;
  } else if (showdice == "1" && isDiceValue(current.dicenum.value_or(0))) {
    current.showdice = Holding;
  } else if (showdice == "1") {
    log.debug_log("%signored \"showdice\": \"dicenum\" is no dice value", JSON_TAG);
  }
  return current;
}

ServerSeat readServerSeat(const Fields& record, Log& log) {
  ServerSeat seat;
  readSeat(record, seat, log);
  if (seat.status != PLAYER_LEAVE) readChessmen(record, seat, log);
  const Fields current = record.findObject("currentOp").findObject("extInfo");
  const Fields ext = current.findObject("ext");
  if (current && seat.status == PLAYER_IN_TURN) seat.currentOp = readCurrentOp(ext, log);
  if (seat.status >= PLAYER_WIN) seat.rank = ext.findDecimal("rank");
  // Only "0" closes the column. Without `ext` the field stays empty, which is not the same as
  // open.
  if (ext) seat.barrier = ext.findText("passagewayOpen") == "0";
  return seat;
}

PropInfo readMagicInfo(const Fields& record) {
  // A "set" of 1 marks a fence, whose owner must be a real seat; everything else is a system prop
  // with owner 0.
  if (record.findNumber("set") != 1) return readProp(record, 0);
  return readProp(record,
                  checkRange("playerid", record.findObject("extras").decimal("playerid"), 1, kSeatCount));
}

}  // namespace

LocalSnapshot readLocalSnapshot(const Fields& info, Log& log) {
  LocalSnapshot snapshot{.playerInfos = readSeats(info, log, readLocalSeat)};
  info.forEach("props", log, [&](const Fields& record) {
    // Owner 0 is allowed here, since one list holds both system props and fences.
    snapshot.props.push_back(readProp(record, checkRange("owner", record.number("owner"), 0, kSeatCount)));
  });
  return snapshot;
}

ServerSnapshot readServerSnapshot(const Fields& info, Log& log) {
  ServerSnapshot snapshot{.playerInfos = readSeats(info, log, readServerSeat)};
  if (info.has("magicInfos")) {
    // The list is created before its elements are read, so an empty "magicInfos" gives an empty
    // list and not an absent one.
    std::vector<PropInfo>& props = snapshot.magicInfos.emplace();
    info.forEach("magicInfos", log, [&](const Fields& record) { props.push_back(readMagicInfo(record)); });
  }
  return snapshot;
}

}  // namespace kelsa::ludo
