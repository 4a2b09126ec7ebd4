/*
 * Turns a `Table` into the sentences that the players read, without changing it. `hint` picks by
 * phase: those before a roll go to `beforeRoll`, and those that show or play the value go to
 * `afterRoll`. Both build on two helpers: `says` chooses between "You" and a seat's name, and
 * `instruct` puts the name of the person in turn first when several share the screen.
 */
#include "apps/ludo/play/wording.h"

#include <cctype>

#include <fmt/core.h>

#include "apps/ludo/play/setup.h"

namespace kelsa::ludo::play {
namespace {

// In a local match nobody is "you", since several people read the same screen.
bool isUser(const Table& table, int seat) {
  return table.mode != GAME_VS_LOCAL && table.seats.at(seat).who == Who::Person;
}

/// "You win" or "Red wins".
std::string says(const Table& table, int seat, std::string_view of_you, std::string_view of_other) {
  if (isUser(table, seat)) return fmt::format("You {}", of_you);
  return fmt::format("{} {}", table.seats.at(seat).name, of_other);
}

/// Where several people share the screen, an instruction says whom it is for.
std::string instruct(const Table& table, std::string text) {
  if (table.mode != GAME_VS_LOCAL) return text;
  // A name now comes before the text, so its capital goes: "Roll again" becomes "Red, roll again".
  text[0] = static_cast<char>(std::tolower(text[0]));
  return fmt::format("{}, {}", table.inTurn().name, text);
}

std::string beforeRoll(const Table& table) {
  const Seat& seat = table.inTurn();
  const bool is_person = seat.who == Who::Person;
  switch (table.phase) {
    case Phase::ChoosingValue:
      return is_person ? instruct(table, "Choose the number you want") : seat.name + " chooses a number";
    case Phase::PlacingFence:
      return is_person ? instruct(table, "Choose a glowing cell for the fence")
                       : seat.name + " builds a fence";
    case Phase::ConfirmingFence:
      return is_person ? instruct(table, "Click the green tick to build it") : seat.name + " builds a fence";
    default:
      break;
  }
  if (!is_person) return seat.name + (table.rolls_again ? " rolls again" : " is rolling");
  // A prop the seat does not hold counts 0, so the hint mentions props only when there is one to
  // click.
  const bool has_props = seat.held(PROP_TYPE_SET_DICE) + seat.held(PROP_TYPE_SET_OBSTACLE) > 0;
  return instruct(table,
                  fmt::format("{}{}", table.rolls_again ? "Roll again" : "Roll",
                              has_props ? ", or click a prop first" : ": click the die or press Space"));
}

std::string afterRoll(const Table& table) {
  const int seat = table.turn;
  // A capture outranks the outcome, which would otherwise report the move as a plain "is moving".
  if (table.victim) {
    const std::string victim = isUser(table, *table.victim) ? "you" : table.seats.at(*table.victim).name;
    return fmt::format("{} {}!", says(table, seat, "capture", "captures"), victim);
  }
  switch (table.outcome) {
    case Outcome::NeedsSix:
      return says(table, seat, "need", "needs") + " a six to bring a piece out";
    case Outcome::NoMove:
      // With a 4 on the die this reads "You have no move with a 4" or "Red has no move with a 4".
      return fmt::format("{} no move with a {}", says(table, seat, "have", "has"), table.die);
    case Outcome::ThirdSix:
      return "Three sixes in a row: the turn is lost";
    default:
      return says(table, seat, "are moving", "is moving");
  }
}

}  // namespace

std::string hint(const Table& table) {
  switch (table.phase) {
    case Phase::Starting:
      return "Setting up the board";
    case Phase::Rolling:
      return says(table, table.turn, "are rolling", "is rolling");
    case Phase::Choosing:
      return instruct(table, fmt::format("Choose a piece to play the {}", table.die));
    case Phase::Showing:
    case Phase::Moving:
      return afterRoll(table);
    case Phase::Over:
      return "The match is over. Esc leaves the game";
    // `ToRoll` and the phases of a prop in use end up here.
    default:
      return beforeRoll(table);
  }
}

std::string_view ruleLine(gametype game) {
  if (game == GAME_QUICK) return "Capture to unlock your lane. One piece in the centre wins.";
  return "A six brings a piece out. Four pieces in the centre win.";
}

std::string_view propLine(proptype type) {
  if (type == PROP_TYPE_ROLL) return "Roll again";
  return type == PROP_TYPE_SET_DICE ? "Choose your roll" : "Build a fence";
}

std::string_view role(const Seat& seat) {
  if (seat.who == Who::Computer) return "Computer";
  if (seat.who == Who::Remote) return "Online";
  // A person who goes by the colour's name would show that word twice, so the second line says
  // "Player" instead.
  return seat.name == colorName(seat.color) ? "Player" : colorName(seat.color);
}

std::string headline(const Table& table) {
  // The ranking must hold a seat, so this may be called only once the match is over: `front` of an
  // empty vector is undefined.
  return says(table, table.ranking.front(), "win!", "wins!");
}

std::string rankingText(const Table& table) {
  std::string text;
  for (int place = 0; const int id : table.ranking) {
    const Seat& seat = table.seats.at(id);
    text += fmt::format("{}. {} ({}, seat {})\n", ++place, seat.name, role(seat), id);
  }
  return text;
}

}  // namespace kelsa::ludo::play
