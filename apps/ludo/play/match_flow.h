#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "apps/ludo/play/game_event.h"
#include "apps/ludo/play/jukebox.h"
#include "apps/ludo/play/position.h"
#include "apps/ludo/play/table.h"
#include "engine/core/math.h"

namespace kelsa::ludo::play {

inline constexpr int kEscape = 27;

/// All that a match reaches of the world around it. The log and the jukebox outlive the match.
struct Outlets {
  Log& log;
  Jukebox& jukebox;
  std::function<void(std::string_view)> send;  ///< A message to the game.
  std::function<void(Vec2)> tap;               ///< A press on the game's board, in the points of `layout`.
};

/// The host's side of a match: whose roll it is, the die, the props and the result. It has no window and
/// no clock. A subclass connects it to whoever referees.
class MatchFlow {
 public:
  virtual ~MatchFlow() = default;
  MatchFlow(const MatchFlow&) = delete;
  MatchFlow& operator=(const MatchFlow&) = delete;

  /// Sends the game what starts the match.
  virtual void start() = 0;
  /// A message of the game, handed over between frames.
  virtual void hear(int code, std::string_view text);
  /// After each frame of the game.
  virtual void update(double seconds);

  // A person's input, which counts only while the table awaits a person.
  void click(Vec2 point);
  /// Space rolls, 1 to 6 choose a value, Escape puts a prop back.
  void key(int character);

  /// Where the autopilot would click for the person in turn, once a person would have had time to.
  [[nodiscard]] std::optional<Vec2> autoplayClick();

  [[nodiscard]] const Table& table() const { return table_; }

 protected:
  MatchFlow(Table table, Outlets outlets) : table_(std::move(table)), outlets_(std::move(outlets)) {}

  /// A throw of the die for the seat in turn.
  virtual int throwDie() = 0;
  /// Tells the game the table's die, which was thrown, or chosen with a prop.
  virtual void playDie(bool chosen) = 0;
  virtual void openFenceChoice() = 0;
  virtual void closeFenceChoice() = 0;
  /// Follows what the flow itself does about an event.
  virtual void notice(const GameEvent& event) = 0;

  /// Offers the die to the seat in turn of this position.
  void offerRoll(const LocalSnapshot& board);
  void finish(std::vector<int> ranking);
  void sendNames() const;

  Table table_;
  Outlets outlets_;
  std::optional<Position> position_;  ///< As of the latest offer.

 private:
  void react(const event::Captured& captured);
  void react(const event::PropPicked& picked);
  void react(const event::FenceCellPicked&);
  void react(const event::FenceBuilt&);
  void react(const event::PlaySound& sound);
  void react(const event::StopSound& sound);
  void react(const auto& /*for_the_subclass*/) {}

  void enter(Phase phase);
  [[nodiscard]] std::optional<Vec2> clickAfterBeat();
  void press(Vec2 point);
  bool pressPropButton(Vec2 point);
  void takeUp(proptype prop);
  void putBack();
  void roll();
  void choose(int value);
  void setDie(int value);
  void reveal();
  void handOver();

  double idle_seconds_ = 0;  ///< Since the phase began or the autopilot last clicked.
  bool die_was_chosen_ = false;
};

}  // namespace kelsa::ludo::play
