#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "apps/ludo/game_session.h"
#include "apps/ludo/play/layout.h"
#include "apps/ludo/play/match_flow.h"
#include "apps/ludo/play/painter.h"
#include "apps/ludo/play/save_store.h"
#include "apps/ludo/play/setup.h"
#include "desktop/sound/sound_system.h"

namespace kelsa::ludo::play {

struct HostSettings {
  SessionSettings session{.size = layout::kScreen};
  Setup setup;
  std::optional<SavedMatch> resumed;  ///< Takes the place of the setup.
  SaveStore* store = nullptr;         ///< Outlives the host. Without one nothing is saved.
  desktop::AudioOutput audio = desktop::AudioOutput::Silent;
  bool autoplay = false;
};

/// One match with all that a host owes it: the game, the flow, the sound and the screen. Whoever owns it
/// brings the frames and the input, from a window or from nowhere. The log outlives it.
class DesktopHost {
 public:
  DesktopHost(Log& log, const HostSettings& settings, std::shared_ptr<engine::Surface> surface = nullptr);
  ~DesktopHost();

  /// One frame, without drawing; a frame of kFrameSeconds without a length.
  void step(std::optional<double> seconds = std::nullopt);
  /// In pixels from the picture's top-left corner.
  void click(Vec2 pixel) { match_->click(painter_.fromScreen(pixel)); }
  void key(int character) { match_->key(character); }
  void setPaused(bool paused);

  [[nodiscard]] engine::RenderTargetEntity& draw();

  [[nodiscard]] const Table& table() const { return match_->table(); }
  [[nodiscard]] std::int64_t frames() const { return session_.frames(); }
  /// Whether the match is over and its ranking has fully appeared.
  [[nodiscard]] bool hasShownRanking() const;

 private:
  struct Message {
    int code;
    std::string text;
  };

  [[nodiscard]] std::unique_ptr<MatchFlow> makeMatch(Log& log, const HostSettings& settings);
  void deliverMessages();

  bool autoplay_;
  std::deque<Message> inbox_;
  GameSession session_;
  desktop::SoundSystem sound_;
  Jukebox jukebox_{sound_};
  Painter painter_{session_.context()};
  std::unique_ptr<MatchFlow> match_;
};

}  // namespace kelsa::ludo::play
