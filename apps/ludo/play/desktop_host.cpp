/*
 * Joins the game session, the sound, the painter and the rules of one match. Each step runs a
 * frame, hands the match the messages that the game sent, and then lets the match's own time pass.
 * The match answers through its outlets, which lead back to the session and the jukebox.
 */
#include "apps/ludo/play/desktop_host.h"

#include "apps/ludo/play/hud.h"
#include "apps/ludo/play/local_match.h"
#include "apps/ludo/play/served_match.h"

namespace kelsa::ludo::play {

DesktopHost::DesktopHost(Log& log, const HostSettings& settings, std::shared_ptr<engine::Surface> surface)
    : autoplay_(settings.autoplay),
      session_(
          log, settings.session,
          [this](int code, std::string_view text) {
            // The text is a view from the middle of the game's call, where it must not be called
            // back, so a copy waits in the inbox for deliverMessages.
            inbox_.push_back({code, std::string(text)});
          },
          std::move(surface)),
      sound_(log, session_.context().core.files, session_.context().core.clock, settings.audio),
      match_(makeMatch(log, settings)) {
  match_->start();
}

DesktopHost::~DesktopHost() {
  // This runs before the members are destroyed, so the game can still send messages while it
  // stops.
  session_.abort();
}

void DesktopHost::step(std::optional<double> seconds) {
  // The click comes before the frame, because a tap takes effect in the next frame to run.
  if (const auto point = autoplay_ ? match_->autoplayClick() : std::nullopt) click(painter_.toScreen(*point));
  seconds ? session_.step(*seconds) : session_.step();
  deliverMessages();
  match_->update(seconds.value_or(kFrameSeconds));
}

void DesktopHost::setPaused(bool paused) {
  session_.setPaused(paused);
  jukebox_.setPaused(paused);
}

engine::RenderTargetEntity& DesktopHost::draw() {
  paintTable(painter_, table());
  return session_.draw();
}

bool DesktopHost::hasShownRanking() const {
  return table().phase == Phase::Over && table().secondsInPhase() >= kRankingSeconds;
}

// The outlets hold this object's address and a reference to its jukebox, so the match must not
// outlive the host. A resumed match takes precedence over the setup, and a served one gets no
// store.
std::unique_ptr<MatchFlow> DesktopHost::makeMatch(Log& log, const HostSettings& settings) {
  const Outlets outlets{.log = log,
                        .jukebox = jukebox_,
                        .send = [this](std::string_view text) { session_.send(text); },
                        .tap = [this](Vec2 point) { session_.tap(painter_.toScreen(point)); }};
  const std::uint32_t seed = settings.session.seed;
  if (const auto& saved = settings.resumed) {
    return std::make_unique<LocalMatch>(saved->table, saved->board, outlets, settings.store, seed);
  }
  const Table table = newTable(settings.setup, log);
  if (table.isServed()) return std::make_unique<ServedMatch>(table, outlets, seed);
  return std::make_unique<LocalMatch>(table, std::nullopt, outlets, settings.store, seed);
}

// Answering one message may bring more.
void DesktopHost::deliverMessages() {
  // The message leaves the queue after hear has returned, because hear still reads its text. New
  // messages join at the back and are handled in the same loop.
  for (; !inbox_.empty(); inbox_.pop_front()) match_->hear(inbox_.front().code, inbox_.front().text);
}

}  // namespace kelsa::ludo::play
