/*
 * Keeps one unfinished match as a JSON file and brings it back. encode() and decode() mirror each
 * other, and decode() checks the board thoroughly before it builds the table from it. Reading
 * turns a failure into an exception that names the file, whereas writing logs it and returns. An
 * unattended match looks at the file before it replaces or removes it.
 */
#include "apps/ludo/play/save_store.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "apps/ludo/play/position.h"
#include "apps/ludo/play/setup.h"
#include "engine/core/json_field.h"
#include "engine/core/json_text.h"
#include "engine/core/replace_file.h"
#include "ludo/protocol/operation.h"

namespace kelsa::ludo::play {
namespace {

namespace fs = std::filesystem;
using engine::JsonField;
using nlohmann::json;

constexpr int kMostProps = 1000;

// Nothing when the file cannot be opened; an empty file gives an empty text.
std::optional<std::string> readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Null for a text that is not JSON, or nested too deeply.
json decodeOrNull(std::string_view text) {
  try {
    return engine::decodeJson(text);
  } catch (const json::exception&) {
    return nullptr;
  }
}

void require(bool holds, std::string_view problem) {
  if (!holds) throw std::runtime_error(std::string(problem));
}

template <class Value>
Value oneOf(const JsonField& given, std::initializer_list<Value> allowed) {
  // Compared as numbers, so a number outside the list never becomes an enum value. The code below
  // relies on fail() not returning.
  const auto* found =
      std::ranges::find_if(allowed, [&](Value value) { return given.is(static_cast<int>(value)); });
  if (found == allowed.end()) given.fail("has an unknown value");
  return *found;
}

json encode(const SavedMatch& match, bool unattended) {
  json seats = json::object();
  for (const auto& [id, seat] : match.table.seats) {
    // JSON keys are strings, and decode() looks the seats up by the same text.
    seats[std::to_string(id)] = {{"name", seat.name},
                                 {"diceControls", seat.held(PROP_TYPE_SET_DICE)},
                                 {"fences", seat.held(PROP_TYPE_SET_OBSTACLE)}};
  }
  // Only the local seat's colour is kept, as decode() derives the others from it. The board goes
  // in as a text of its own, not as nested JSON.
  return {{"mode", match.table.mode},
          {"game", match.table.game},
          {"color", match.table.seats.at(kLocalSeat).color},
          {"seats", seats},
          {"unattended", unattended},
          {"board", encodeSavedGame(match.board)}};
}

// A piece may stand on any cell of its own seat, or on a shared cell of the grid. One in another
// seat's home column is refused.
bool standsOnItsWay(const ChessInfo& chess, int seat) {
  const Cell cell = chess.pos.cell();
  return chess.pos.player_id == seat || (cell.isOnGrid() && !cell.isInHomeColumn());
}

/// The game skips what it cannot read, and would play on without it.
LocalSnapshot decodeBoard(const std::string& text, Log& log) {
  const std::optional<LocalSnapshot> board = readSavedGame(text, log);
  // Encoding the result again must give the very same text. If the reader skipped a piece it could
  // not read, the new text would lack it and the match is refused.
  require(board && encodeSavedGame(*board) == text, "\"board\" is not a saved game");
  const std::vector<LocalSeat>& seats = board->playerInfos;
  require(seats.size() >= 2 && std::ranges::count(seats, kLocalSeat, &LocalSeat::playerId) == 1,
          "a seat is missing");
  // Position asks its questions about a single seat in turn.
  require(std::ranges::count(seats, PLAYER_IN_TURN, &LocalSeat::status) == 1, "it is nobody's turn");
  for (const LocalSeat& seat : seats) {
    // A resumed turn begins with the roll, so no die may be lying there.
    require(!seat.dicenum, "a seat has rolled already");
    // The ids must come in this order as well: 2, 1, 3, 4 is refused.
    require(std::ranges::equal(seat.chesses, std::array{1, 2, 3, 4}, {}, &ChessInfo::chessId),
            "a piece is missing");
    for (const ChessInfo& chess : seat.chesses) {
      require(standsOnItsWay(chess, seat.playerId), "a piece stands where it cannot be");
    }
  }
  return *board;
}

/// The game looks for the end only after a win, so a match that is decided already would stand still.
void requireUndecided(const LocalSnapshot& board, gametype game, Log& log) {
  // Position looks up pieces by id and needs a seat in turn, so decodeBoard() has to check the
  // board first.
  const Position position(board, game, log);
  int people = 0;
  int playing = 0;
  for (const LocalSeat& seat : board.playerInfos) {
    const bool is_person = seat.playerType != GAME_ROLE_COMPUTER;
    if (position.hasWon(seat.playerId)) {
      // A person's win ends a quick game. In the other games a winner just drops out of both
      // counts: with one person finished, another person and a computer still playing, people is 1
      // and playing is 2, and the match goes on.
      require(!is_person || game != GAME_QUICK, "it is over already");
    } else {
      ++playing;
      if (is_person) ++people;
    }
  }
  require(people > 0, "no person is left to play");
  require(playing > 1, "it is over already");
}

SavedMatch decode(const JsonField& saved, Log& log) {
  SavedMatch match;
  match.table.mode = oneOf(saved["mode"], {GAME_VS_COMPUTER, GAME_VS_LOCAL});
  match.table.game = oneOf(saved["game"], {GAME_TYPE_LUDO_CLASSIC, GAME_MAGIC, GAME_QUICK});
  // The board comes before the seats because its players decide which seats are read and who sits
  // there.
  match.board = decodeBoard(saved["board"].text(), log);
  requireUndecided(match.board, match.table.game, log);
  const playercolor color = oneOf(saved["color"], {COLOR_GREEN, COLOR_YELLOW, COLOR_RED, COLOR_BLUE});
  for (const LocalSeat& seat : match.board.playerInfos) {
    const JsonField extras = saved["seats"][std::to_string(seat.playerId)];
    match.table.seats[seat.playerId] = {
        .who = seat.playerType == GAME_ROLE_COMPUTER ? Who::Computer : Who::Person,
        .color = colorOf(seat.playerId, color, log),
        .name = extras["name"].text(),
        .props = {{PROP_TYPE_SET_DICE, extras["diceControls"].wholeWithin(0, kMostProps)},
                  {PROP_TYPE_SET_OBSTACLE, extras["fences"].wholeWithin(0, kMostProps)}}};
  }
  return match;
}

void replaceFile(const fs::path& file, const std::string& text) {
  // A bare file name has an empty parent path, which cannot be created; the absolute path always
  // names a folder.
  fs::create_directories(fs::absolute(file).parent_path());
  engine::removeLeftDrafts(file);
  // Thrown so that write() handles this like its other failures.
  if (const std::error_code error = engine::replaceFile(file, text + '\n')) throw std::system_error(error);
}

}  // namespace

std::optional<LocalSnapshot> readSavedGame(std::string_view text, Log& log) {
  const auto operations = readOperations(text, GAME_VS_LOCAL, log);
  // The text must hold exactly one operation, and that one must be a snapshot.
  if (!operations || operations->size() != 1) return std::nullopt;
  const auto* snapshot = std::get_if<LocalSnapshot>(&operations->front().body);
  return snapshot ? std::optional(*snapshot) : std::nullopt;
}

SaveStore::SaveStore(const std::filesystem::path& data_dir, Log& log)
    : file_(data_dir / "ludo_match.json"), log_(log) {
  engine::removeLeftDrafts(file_);
}

void SaveStore::write(const SavedMatch& match) {
  // Leaves state_ as it was, so a skipped write does not count as a saved match.
  if (mustKeepFile()) return;
  try {
    // A name with invalid UTF-8 is saved with replacement characters; the default handler would
    // throw and lose the whole save.
    replaceFile(file_, encode(match, unattended_).dump(2, ' ', false, json::error_handler_t::replace));
    state_ = State::Written;
  } catch (const std::exception& error) {
    // Logs only on the change to Failed, so a full disk does not repeat the message at every save.
    if (state_ != State::Failed)
      log_.ERROR(fmt::format("cannot save the match to {}: {}", file_.string(), error.what()));
    state_ = State::Failed;
  }
}

SavedMatch SaveStore::read() const {
  std::error_code ignored;
  // A missing file and a folder get messages of their own; whatever goes wrong after that is
  // reported as damage.
  if (!fs::exists(file_, ignored))
    throw std::runtime_error("there is no saved match to resume at " + file_.string());
  if (fs::is_directory(file_, ignored))
    throw std::runtime_error(fmt::format("the saved match {} is a folder, not a file", file_.string()));
  try {
    const std::optional<std::string> text = readText(file_);
    // The throwing form of is_regular_file() is fine here, as the handler below wraps its error
    // too.
    require(text && fs::is_regular_file(file_), "it cannot be read");
    const json saved = decodeOrNull(*text);
    require(saved.is_object(), "it is not a JSON object");
    return decode(JsonField(saved), log_);
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("the saved match {} is damaged: {}", file_.string(), error.what()));
  }
}

void SaveStore::remove() {
  std::error_code ignored;
  // mustKeepFile() reads the file only for an unattended match. A failed removal is ignored.
  if (!mustKeepFile()) fs::remove(file_, ignored);
  state_ = State::Untouched;
}

bool SaveStore::holdsPersonsMatch() const {
  std::error_code ignored;
  if (!fs::is_regular_file(file_, ignored)) return false;
  const json saved = decodeOrNull(readText(file_).value_or(""));
  // contains() is false for anything but an object, so a text that did not decode counts as a
  // person's match, as does a flag other than true.
  return !saved.contains("unattended") || saved["unattended"] != true;
}

}  // namespace kelsa::ludo::play
