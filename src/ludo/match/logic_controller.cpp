/*
 * Owns the current match and routes each host text: a mode string replaces the match, and any
 * other text goes to the one that is running. Texts that arrive before the board is built may be
 * held back and are delivered in order later, from the next frame or the next text after that.
 */
#include "ludo/match/logic_controller.h"

#include <utility>

#include <fmt/core.h>

#include "engine/scene/engine.h"
#include "framework/context.h"
#include "ludo/match/audience_controller.h"
#include "ludo/match/controller.h"
#include "ludo/match/mode_string.h"
#include "ludo/match/online_controller.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {
namespace {

std::unique_ptr<MatchController> makeMatch(LudoGame& game, vstype mode, std::optional<gametype> type) {
  if (mode == GAME_VS_ONLINE) return std::make_unique<OnlineController>(game, type);
  if (mode == GAME_VS_AUDIENCE) return std::make_unique<AudienceController>(game);
  // Any mode other than online and audience gets the local controller.
  return std::make_unique<Controller>(game, type);
}

std::string_view controllerName(std::optional<vstype> mode) {
  if (mode == GAME_VS_ONLINE) return "online";
  return mode == GAME_VS_AUDIENCE ? "audience" : "logic";
}

}  // namespace

LogicController::LogicController(std::shared_ptr<LudoGame> game) : game_(std::move(game)) {}

LogicController::~LogicController() = default;

void LogicController::Initialize() {
  match_.reset();
}

void LogicController::OnUpdate(double /*dt*/) {
  // Delivered before the update, so that a match started by a held text is updated in this same
  // frame.
  deliverEarlyMessages();
  if (match_) match_->onUpdate();
}

void LogicController::OnData(std::string_view text) {
  game_->context.log.debug_log("%s LogicController OnData json:%s", JSON_TAG, text);
  dispatch(text);
}

void LogicController::dispatch(std::string_view text) {
  // The first mode string starts the holding, and everything after it has to queue too, or it
  // would overtake the mode it belongs to. Of the texts A, mode, B, the first is delivered at once
  // and the other two are kept.
  if (!game_->isBuilt() && (isModeString(text) || !early_messages_.empty())) {
    early_messages_.emplace_back(text);
    return;
  }
  deliverEarlyMessages();
  deliver(text);
}

void LogicController::deliverEarlyMessages() {
  if (!game_->isBuilt()) return;
  // The list is emptied before the first delivery, so no text is delivered twice and the loop does
  // not run over a list that changes.
  for (const std::string& text : std::exchange(early_messages_, {})) deliver(text);
}

void LogicController::deliver(std::string_view text) {
  if (!isModeString(text)) return forward(text);
  const auto [mode, type] = readModeString(text, game_->context.log);
  if (!mode) return refuse(text, "the mode is not a number");
  // A missing game type is a classic match without props; an unknown one is a host's mistake.
  if (type && !isListed(*type)) return refuse(text, "the game type is none of 1 to 5");
  SetGameType(*mode, type);
}

void LogicController::refuse(std::string_view text, std::string_view reason) {
  // A bad mode string also ends the match that was running, so later texts are dropped with a log
  // line until a valid mode arrives.
  Reset();
  game_->context.log.ERROR(fmt::format("no match is started: in \"{}\" {}", text, reason));
}

void LogicController::forward(std::string_view text) {
  if (match_) return match_->OnData(text);
  game_->context.log.debug_log("%s dropped a message: there is no %s controller", JSON_TAG,
                               controllerName(vs_type_));
}

bool LogicController::Reset() {
  Log& log = game_->context.log;
  log.debug_log("called reset");
  game_->reset();
  // Loaded off screen, so that the first snapshot finds the pictures ready.
  playercolor color = COLOR_BLUE;
  // The order of the seats decides the colours: seat 3 gets blue, and each following seat the next
  // colour after that.
  for (const int seat : {3, 1, 2, 4}) {
    game_->setBaseColor(seat, color, true);
    color = nextColor(color, log);
  }
  // Released before the collection, so that what only the old match still held can be collected as
  // well.
  match_.reset();
  game_->context.engine.collect();
  return true;
}

bool LogicController::SetGameType(vstype mode, std::optional<gametype> type) {
  Reset();
  game_->context.log.debug_log("SetGameType set to %d", mode);
  vs_type_ = mode;
  match_ = makeMatch(*game_, mode, type);
  // Called once match_ holds the new match, so whoever asks for the current match during the start
  // already finds it.
  match_->start();
  return true;
}

}  // namespace kelsa::ludo
