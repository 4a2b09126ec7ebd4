/*
 * Plays a seat for the computer: once a roll is judged valid, it picks a chessman and clicks it
 * through the controller, as a person would. A six with a chessman at home is settled at once by a
 * take-off. Otherwise `MoveChoice` collects the chessmen that can move, with their landing cells,
 * and asks its rules in order until one names a chessman.
 */
#include "ludo/rules/ai_gamer.h"

#include <algorithm>
#include <vector>

#include "ludo/rules/match_controller.h"
#include "ludo/rules/road.h"

namespace kelsa::ludo {
namespace {

/// The moves that one roll allows, and the rules that pick one. A rule answers null when no move fits it.
class MoveChoice {
 public:
  MoveChoice(const Player& player, int dice_num, const MatchController& match)
      : player_(player), match_(match) {
    for (const Chess& chess : player.chess) {
      const Pos landing = player.getChessMovePos(chess.chess_id, dice_num);
      // `getChessMovePos` answers the chessman's own position when it can't move and `kNowhere`
      // when it is finished, so both are left out.
      if (landing != chess.getBoardPos() && landing != kNowhere) candidates_.push_back({&chess, landing});
    }
  }

  [[nodiscard]] const Chess* choose() const {
    // The order of this list is the order of preference; a later rule is asked only when all
    // before it found nothing.
    for (const auto rule : {&MoveChoice::checkChessCrash, &MoveChoice::checkChessFinish,
                            &MoveChoice::checkChessEnterLineSave, &MoveChoice::checkChessEnterSaveZone,
                            &MoveChoice::checkChessEnterSuperpositionZone, &MoveChoice::selectChess}) {
      if (const Chess* chosen = (this->*rule)()) return chosen;
    }
    return nullptr;
  }

 private:
  struct Candidate {
    const Chess* chess;
    Pos landing;
  };

  static int byId(const Chess& /*chess*/) { return 0; }
  static int bySteps(const Chess& chess) { return chess.step; }
  static int byLowestColumn(const Chess& chess) { return -chess.y; }

  /// The fitting candidate with the highest score; ties go to the lower id.
  template <class Fits>
  [[nodiscard]] const Chess* best(int (*score)(const Chess&), Fits fits) const {
    const Chess* chosen = nullptr;
    for (const auto& [chess, landing] : candidates_) {
      // The strict comparison keeps the earlier chessman on a tie, and candidates stand in id
      // order. With steps 10, 25 and 25 for chessmen 1, 2 and 3, number 2 is chosen.
      if ((chosen == nullptr || score(*chess) > score(*chosen)) && fits(*chess, landing)) chosen = chess;
    }
    return chosen;
  }

  [[nodiscard]] const Chess* checkChessCrash() const {
    const Players players = match_.getPlayers();
    return best(byId, [&](const Chess& chess, Pos landing) {
      return !match_.ruler.getShouldMoveBackChess(chess.player_id, landing, players).empty();
    });
  }

  [[nodiscard]] const Chess* checkChessFinish() const {
    return best(byId, [](const Chess&, Pos landing) { return landing.cell() == kFinish; });
  }

  [[nodiscard]] const Chess* checkChessEnterLineSave() const {
    return best(byLowestColumn, [](const Chess& chess, Pos landing) {
      // A chessman that is already in the home column gains nothing here, so it is left to the
      // later rules.
      return !chess.getPos().isInHomeColumn() && landing.cell().isInHomeColumn() &&
             landing.player_id == chess.player_id;
    });
  }

  [[nodiscard]] const Chess* checkChessEnterSaveZone() const {
    return best(bySteps, [](const Chess&, Pos landing) { return Road::isSafe(landing.x, landing.y); });
  }

  [[nodiscard]] const Chess* checkChessEnterSuperpositionZone() const {
    // The chessman found is another one, because a landing on the mover's own cell is no
    // candidate.
    return best(bySteps, [&](const Chess&, Pos landing) { return !player_.getAllChessAt(landing).empty(); });
  }

  [[nodiscard]] const Chess* selectChess() const {
    // Fits every candidate, so `choose` answers null only when nothing can move.
    return best(bySteps, [](const Chess&, Pos) { return true; });
  }

  const Player& player_;
  const MatchController& match_;
  std::vector<Candidate> candidates_;
};

const Chess* chooseChess(const Player& player, int dice_num, const MatchController& match) {
  const auto at_home = std::ranges::find_if(player.chess, &Chess::isNotMoved);
  if (dice_num == kSix && at_home != player.chess.end()) return &*at_home;
  // The answer points into `player.chess`, so it outlives this temporary.
  return MoveChoice(player, dice_num, match).choose();
}

}  // namespace

void AiGamer::startToPlay() {
  BaseGamer::startToPlay();
  controller_.log.debug_log("AiGamer:startToPlay");
}

void AiGamer::onDiceNumValid(int dice_num) {
  // Has to come before the click: entering the waiting state afterwards would overwrite any state
  // that the click leads to.
  BaseGamer::onDiceNumValid(dice_num);
  const Chess* chosen = chooseChess(player, dice_num, controller_);
  if (chosen == nullptr) {
    controller_.log.debug_log("AiGamer no chess can select");
    return;
  }
  controller_.log.debug_log("AiGamer:onDiceNumValid select:%d-%d", chosen->c_player_id, chosen->chess_id);
  controller_.onChessClick(chosen->player_id, chosen->chess_id, false);
}

}  // namespace kelsa::ludo
