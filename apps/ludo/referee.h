#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/ludo/referee_board.h"

namespace kelsa::ludo {

class Fields;

struct RefereeSettings {
  vstype mode = GAME_VS_ONLINE;  ///< With a person in seat 3; for an audience the referee plays every seat.
  gametype game = GAME_CLASSIC_V2;
  int players = 4;                 ///< 2 to 4; see `seatsOf`.
  playercolor color = COLOR_BLUE;  ///< Of seat 3.
  std::uint32_t seed = 1;
  double beat =
      0.6;  ///< Seconds that a computer seat takes to roll, and that a value stays before it is played.
};

/// Stands in for the server of an online or watched match. It needs neither a window nor an engine: a host
/// passes it all that the game sends, and every frame hands the game all that `update` returns, starting with
/// the mode string. The game's echoes of operations 0 and 1 tell the host when to show the die.
///
/// It goes on only when the game has echoed the last turn or roll, so it never runs ahead of the animations.
/// A report, a choice that does not fit and a long silence are each answered with a snapshot.
class Referee {
 public:
  /// The log outlives it.
  Referee(Log& log, const RefereeSettings& settings);

  /// Any message of the game. It may be called from inside the game's send.
  void onGameMessage(int code, std::string_view text);
  /// Lets time pass, and returns the texts for the game's `OnData`, in order.
  [[nodiscard]] std::vector<std::string> update(double seconds);

  // The person in seat 3, who chooses chessmen and fence cells in the game. The actions do nothing unless
  // `awaitsRoll` holds and the seat has the prop that they take.

  [[nodiscard]] bool awaitsRoll() const { return phase_ == Phase::Roll && echoed_ && isPerson(); }
  [[nodiscard]] bool awaitsChoice() const { return phase_ == Phase::Choice && echoed_; }
  [[nodiscard]] bool isPlacingFence() const { return placing_fence_; }
  [[nodiscard]] int heldProps(proptype type) const { return board_.heldProps(kLocalSeat, type); }
  /// A `chosen` value, 1 to 6, takes a dice-control prop. Rolling ends a fence placement.
  void roll(std::optional<int> chosen = std::nullopt);
  /// Lets the person choose a cell. The prop is spent when the fence is confirmed.
  void useFence();
  void cancelFence();

  /// The match is decided, and the game has had the time to show its last move.
  [[nodiscard]] bool isOver() const;
  /// The truth about the match, which is up to one move ahead of the screen.
  [[nodiscard]] const RefereeBoard& board() const { return board_; }

 private:
  enum class Phase {
    Roll,    ///< The seat in turn is to roll.
    Choice,  ///< The person is to choose a chessman.
    Move,    ///< The referee is to play the value, or to pass the turn.
    Over,
  };

  [[nodiscard]] bool isPerson() const;
  void enter(Phase phase);
  void act();
  void showDice(int value);
  void play(int chess_id);
  void announce(const RefereeBoard::Move& move);
  void announceFence(Pos cell);
  void announceExpiry();
  void receive(const Fields& record);
  void receiveChoice(int chess_id);
  void receiveFence(Pos cell);
  void sendSnapshot();

  Log& log_;
  RefereeSettings settings_;
  RefereeBoard board_;
  std::vector<std::string> outbox_;
  std::map<int, PropsInfos> expired_;  ///< Fences whose end is still to be announced, by owner.
  Phase phase_ = Phase::Roll;
  int serial_ = 0;  ///< Counts the phases. It travels in each ext, which tells a stale echo from a fresh one.
  bool echoed_ = false;  ///< The game has reached this phase.
  double waited_ = 0;    ///< Seconds since the phase began, was echoed or was sent again.
  bool snapshot_due_ = true;
  bool placing_fence_ = false;
};

}  // namespace kelsa::ludo
