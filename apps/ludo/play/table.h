#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/pos.h"

// What the host knows of a match: plain records that the flow writes and the screen and the autopilot read.
namespace kelsa::ludo::play {

enum class Who { Person, Computer, Remote };

/// The props that a seat keeps until it wants them.
inline constexpr std::array kKeptProps{PROP_TYPE_SET_DICE, PROP_TYPE_SET_OBSTACLE};

struct Seat {
  [[nodiscard]] int held(proptype type) const { return props.contains(type) ? props.at(type) : 0; }

  Who who = Who::Person;
  playercolor color = COLOR_BLUE;
  std::string name;
  std::map<proptype, int> props;  ///< Counts.
  int last_roll = 0;              ///< 0 before its first.
};

using Seats = std::map<int, Seat>;

enum class Phase {
  Starting,
  ToRoll,
  ChoosingValue,  ///< With a dice-control prop.
  PlacingFence,
  ConfirmingFence,
  Rolling,
  Showing,  ///< The value is up; the game has not been told yet.
  Choosing,
  Moving,
  Over,
};

inline constexpr double kRollSeconds = 0.55;

/// What a roll allows.
enum class Outcome { Choice, OneMove, NoMove, NeedsSix, ThirdSix };

/// The latest prop that was picked up.
struct Pickup {
  int seat = 0;
  proptype type = PROP_TYPE_ROLL;
  ScreenPos from;
  double time = 0;
};

struct Table {
  [[nodiscard]] const Seat& inTurn() const { return seats.at(turn); }
  [[nodiscard]] double secondsInPhase() const { return time - phase_began; }
  [[nodiscard]] bool isServed() const { return mode == GAME_VS_ONLINE || mode == GAME_VS_AUDIENCE; }
  [[nodiscard]] bool isUnderWay() const { return phase != Phase::Starting && phase != Phase::Over; }
  [[nodiscard]] bool isShowingThrow() const { return phase == Phase::Rolling || phase == Phase::Showing; }
  [[nodiscard]] bool isBeforeRoll() const { return phase == Phase::ToRoll || propInUse(); }

  [[nodiscard]] bool hasPlayableSix() const {
    return die == kSix && (outcome == Outcome::Choice || outcome == Outcome::OneMove);
  }

  [[nodiscard]] bool awaitsPerson() const {
    return (isBeforeRoll() || phase == Phase::Choosing) && inTurn().who == Who::Person;
  }

  [[nodiscard]] std::optional<proptype> propInUse() const {
    if (phase == Phase::ChoosingValue) return PROP_TYPE_SET_DICE;
    if (phase == Phase::PlacingFence || phase == Phase::ConfirmingFence) return PROP_TYPE_SET_OBSTACLE;
    return std::nullopt;
  }

  vstype mode = GAME_VS_COMPUTER;
  gametype game = GAME_TYPE_LUDO_CLASSIC;
  Seats seats;

  double time = 0;  ///< Seconds of play.
  Phase phase = Phase::Starting;
  double phase_began = 0;
  int turn = kLocalSeat;
  bool rolls_again = false;  ///< The seat in turn has earned this roll.
  int die = 1;               ///< With the outcome, meaningful from Rolling on.
  Outcome outcome = Outcome::NoMove;
  std::optional<int> victim;  ///< The seat that this move has captured.
  std::optional<Pickup> pickup;
  std::vector<int> ranking;  ///< The seats, the winner first, once the match is over.
};

}  // namespace kelsa::ludo::play
