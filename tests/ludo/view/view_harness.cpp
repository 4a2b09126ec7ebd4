/*
 * Implements the table that the view tests play on: a match that only records what the view
 * reports, and a harness that opens the window, places chessmen and sends touches. Reports and
 * sounds go into the host's one message list, which keeps them in order until heard takes them
 * out. A test first calls open, then sets up a position, and lets frames run before it asks for
 * events.
 */
#include "tests/ludo/view/view_harness.h"

#include <utility>

#include <fmt/core.h>

#include "desktop/tasks/host_tasks.h"

namespace kelsa::test {

using namespace ludo;

namespace {

/// "play fly", "loop back" or "stop back".
std::string soundEvent(const RecordingHost::Message& message) {
  const std::string& text = message.text;
  // The code is checked first, so "-1" separates looped from single sounds only when something is
  // played. The name is what follows the last colon, less the final character: "a:-1:back}" gives
  // "loop back".
  const char* verb = message.code == SUB_STOP_SOUND ? "stop" : text.find("-1") == text.npos ? "play" : "loop";
  const std::size_t name = text.rfind(':') + 1;
  return fmt::format("{} {}", verb, text.substr(name, text.size() - name - 1));
}

}  // namespace

ListeningMatch::ListeningMatch(Log& match_log, RecordingHost& host)
    : MatchController(match_log), host_(host) {
  // All seats must exist from the start, because player() dereferences what it finds.
  for (int seat = 1; seat <= kSeatCount; ++seat) addGamer(seat);
}

void ListeningMatch::onChessClick(int player_id, int chess_id, bool userclick) {
  hear(fmt::format("{} {}-{}", userclick ? "click" : "choice", player_id, chess_id));
}

void ListeningMatch::onDiceSelected(int dice_num) {
  hear(fmt::format("die {}", dice_num));
}

void ListeningMatch::onSelectPath(int board_id, int x, int y) {
  hear(fmt::format("cell {} {} {}", board_id, x, y));
}

void ListeningMatch::onPropsConfirm(int board_id, int x, int y, int rst) {
  // The result is reported as the bare number; pressing the cancel button gives 0.
  hear(fmt::format("answer {} {} {}: {}", board_id, x, y, rst));
}

void ListeningMatch::onSelectChessAnimateFinish() {
  hear("took off");
}

void ListeningMatch::onMoveChessAnimateFinish(int player_id, int chess_id) {
  hear(fmt::format("walked {}-{}", player_id, chess_id));
}

void ListeningMatch::onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) {
  path_home = movePath;
  hear(fmt::format("knocked down {}-{}", player_id, chess_id));
}

void ListeningMatch::onChessCryAnimateFinish(int player_id, int chess_id) {
  hear(fmt::format("cried {}-{}", player_id, chess_id));
}

ViewHarness::ViewHarness(Platform platform) : World({.platform = platform}) {
  // The design width is set before the start, and the size of zero means that there is no window
  // until open is called.
  context.basedefine.designwidth = 750;
  start({0, 0}, nullptr, screen_);
  drawer.updateController(match);
}

void ViewHarness::open(IVec2 size, playercolor seat3) {
  // The size comes first, since no board is built before there is a window to colour and fill.
  resize(size);
  drawer.setBaseColor(seat3);
  ChessTable table;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    for (int id = 1; id <= kChessCount; ++id) table[seat][id] = {.boardId = seat};
  }
  drawer.refreshChessPos(table);
}

void ViewHarness::place(int seat, int chess_id, Pos pos) {
  match.player(seat).findChess(chess_id)->updatePos(pos, 1);
  // The model is updated first so that the stack already includes the newcomer. Every chessman in
  // it is then sent again, because total and index set its size and place: a third arrival turns 1
  // of 2 into 1 of 3.
  const auto stack = match.ruler.getOverlapChess(pos, match.getPlayers());
  int index = 0;
  for (const Chess& chess : stack) {
    drawer.setChessOverlap(chess.player_id, chess.chess_id, static_cast<int>(stack.size()), ++index, pos,
                           false);
  }
}

void ViewHarness::showNames() {
  int seat = 0;
  for (const char* name : {"Amara", "Jonas", "You", "Mei Ling"}) drawer.showPlayerName(++seat, name, false);
  // Takes the queued tasks out of the host before running them, so none is run twice.
  for (const auto& [opid, text] : std::exchange(host.tasks, {})) desktop::startTask(context, opid, text);
  frame();
}

void ViewHarness::layOutMidGame() {
  const struct {
    int seat, chess_id;
    Pos pos;
  } chessmen[] = {
      {1, 1, {2, 3, 3}},    {1, 2, {1, 1, 4}}, {1, 3, {1, 2, 4}}, {2, 1, {2, 3, 3}},   {2, 2, {4, 3, 5}},
      {2, 3, {2, kFinish}}, {3, 1, {3, 1, 5}}, {3, 2, {2, 1, 4}}, {3, 3, {3, kStart}}, {4, 1, {3, 3, 2}},
      {4, 2, {3, 3, 3}},    {4, 3, {2, 3, 3}}, {4, 4, {2, 3, 3}}, {2, 4, {3, kStart}},
  };
  // Chessmen 1-4 and 3-4 are not in the list and stay where open put them. Four of the others
  // share cell (2, 3, 3).
  for (const auto& [seat, chess_id, pos] : chessmen) place(seat, chess_id, pos);
  for (const Pos pos : {Pos(1, 3, 5), Pos(4, 1, 1), Pos(2, 1, 1)}) drawer.showProps(PROP_TYPE_ROLL, {}, pos);
  for (const Pos pos : {Pos(2, 3, 5), Pos(3, 3, 5)}) drawer.showProps(PROP_TYPE_SET_DICE, {}, pos);
  for (const Pos pos : {Pos(1, 3, 1), Pos(4, 3, 2)}) drawer.showProps(PROP_TYPE_SET_OBSTACLE, {}, pos);
  drawer.showProps(PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL, {1, 1, 6});
  showNames();
  drawer.noticePlayerTurn(3);
  for (const int chess_id : {1, 2}) drawer.noticeSelectChessId(3, chess_id);
}

ViewHarness::Events ViewHarness::heard() {
  Events events;
  for (const auto& message : std::exchange(host.messages, {})) {
    if (message.code == ListeningMatch::kReportCode) events.push_back(message.text);
    if (message.code == SUB_PLAY_SOUND || message.code == SUB_STOP_SOUND)
      events.push_back(soundEvent(message));
  }
  return events;
}

ViewHarness::Events ViewHarness::settle() {
  // The limit of 600 frames ends the wait even if an animation never stops.
  for (int i = 0; i < 600 && game.isAnimating(); ++i) frame();
  frame(100);
  return heard();
}

ViewHarness::Events ViewHarness::press(Vec2 point) {
  engine.frame.queueTouch(touch(engine::TouchType::TT_PRESS, point));
  frame();
  // Includes events left over from before the press, so call heard first if the setup made any.
  return heard();
}

engine::TouchPoint ViewHarness::touch(engine::TouchType type, Vec2 point) const {
  // Maps board space to the range from -1 to 1: on a screen 750 wide, x 375 becomes 1.
  return {type, point * 2.0F / Vec2(engine.GetResolution())};
}

}  // namespace kelsa::test
