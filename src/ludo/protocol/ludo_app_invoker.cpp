#include "ludo/protocol/ludo_app_invoker.h"

#include <string>

#include <fmt/core.h>

#include "engine/core/number_text.h"
#include "ludo/protocol/logic_constants.h"

namespace kelsa::ludo {

LudoAppInvoker::LudoAppInvoker(Log& log, Platform platform, host::GameApp::Logic* host)
    : log_(&log), host_(platform == Platform::Windows || platform == Platform::Ios ? nullptr : host) {}

void LudoAppInvoker::sendData(std::string_view json) const {
  send(JSON_TAG, "sendData", SUB_SEND_JSON_OP, json);
}

void LudoAppInvoker::playerWin(int playerId) const {
  send("", "playerWin", SUB_SEND_JSON_WIN, std::to_string(playerId));
}

void LudoAppInvoker::gameOver() const {
  send("", "gameOver", SUB_SEND_JSON_GAMEOVER, "");
}

void LudoAppInvoker::reportFps(double fps) const {
  send("", "reportFps", SUB_SEND_JSON_FPS, numberText(fps));
}

// Hosts read the sound id without quotation marks, so the two sound texts are not strict JSON.
void LudoAppInvoker::playSound(std::string_view path, int loop) const {
  send(JSON_TAG, "playSound", SUB_PLAY_SOUND, fmt::format(R"({{"loop":{},"path":{}}})", loop, path));
}

void LudoAppInvoker::stopSound(std::string_view path) const {
  send(JSON_TAG, "stopSound", SUB_STOP_SOUND, fmt::format(R"({{"path":{}}})", path));
}

void LudoAppInvoker::reportGameInfo(std::string_view json) const {
  send(JSON_TAG, "reportGameInfo", SUB_SEND_SAVE_GAME, json);
}

void LudoAppInvoker::sendError(int code, std::string_view json) const {
  send("", "sendError", code, json);
}

void LudoAppInvoker::initFinished(std::string_view json) const {
  log_->debug_log("initFinished %s", json);
  if (host_ != nullptr) host_->InitFinished(json);
}

void LudoAppInvoker::send(std::string_view tag, std::string_view name, int code,
                          std::string_view text) const {
  // The line must not contain "json:", or a replay of the log would take it for a message from the host.
  log_->debug_log("%s%s code:%d %s", tag, name, code, text);
  if (host_ != nullptr) host_->SendDataWithCode(code, text);
}

}  // namespace kelsa::ludo
