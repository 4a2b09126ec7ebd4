#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "host/game_app.h"

namespace kelsa::ludo {

/// The codes of the game's messages to the host. Negative codes are reports; see `MsgSender`.
inline constexpr int SUB_SEND_JSON_OP = 0;
inline constexpr int SUB_SEND_JSON_WIN = 1;
inline constexpr int SUB_SEND_JSON_GAMEOVER = 2;
inline constexpr int SUB_SEND_JSON_FPS = 3;
inline constexpr int SUB_PLAY_SOUND = 4;
inline constexpr int SUB_STOP_SOUND = 5;
inline constexpr int SUB_SEND_SAVE_GAME = 6;

/// Loop counts of `playSound`.
inline constexpr int kPlayOnce = 0;
inline constexpr int kPlayUntilStopped = -1;

/// The game's bridge to the host: a cheap handle that is copied freely. The log and the host outlive it.
class LudoAppInvoker {
 public:
  /// On Windows and iOS, and without a host, every operation only writes its debug line.
  LudoAppInvoker(Log& log, Platform platform, host::GameApp::Logic* host);

  void sendData(std::string_view json) const;
  void playerWin(int playerId) const;
  void gameOver() const;
  void reportFps(double fps) const;
  /// `path` is one of the `voice` ids.
  void playSound(std::string_view path, int loop) const;
  void stopSound(std::string_view path) const;
  void reportGameInfo(std::string_view json) const;
  void sendError(int code, std::string_view json) const;
  void initFinished(std::string_view json) const;

 private:
  void send(std::string_view tag, std::string_view name, int code, std::string_view text) const;

  Log* log_;
  host::GameApp::Logic* host_;
};

}  // namespace kelsa::ludo
