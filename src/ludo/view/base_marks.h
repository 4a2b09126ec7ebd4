#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "ludo/view/stage.h"

namespace kelsa {
class BaseAppTextNode;
}

namespace kelsa::ludo {

class Board;

/// What the bases say about their players: names, rank marks and leave marks.
class BaseMarks {
 public:
  /// The board outlives it.
  BaseMarks(Stage stage, const Board& board);
  ~BaseMarks();

  /// There is one mark for each rank, so it leaves the seat that had it. Ranks outside 1 to 3 have none.
  void showRank(int player_id, int rank);
  void showLeave(int player_id);
  /// The rank and leave marks of all seats.
  void hideMarks();
  [[nodiscard]] std::optional<int> rankOf(int player_id) const;
  [[nodiscard]] bool hasLeft(int player_id) const;

  /// It appears once the host has drawn the text.
  void showName(int player_id, std::string_view name, bool flip);
  void dropNames();
  /// Lays the marks and names out for `ratio` times the scale they have.
  void rescale(float ratio);

 private:
  struct Mark {
    std::unique_ptr<BaseImageNode> sprite;
    std::optional<int> seat;  ///< While it is shown.
  };

  struct Name {
    std::unique_ptr<BaseImageNode> plate;
    std::unique_ptr<BaseAppTextNode> text;
  };

  void show(Mark& mark, int player_id);

  Stage stage_;
  const Board& board_;
  std::array<Mark, LudoDefined::rank.size()> ranks_;
  std::array<Mark, kSeatCount> leaves_;
  std::array<Name, kSeatCount> names_;
};

}  // namespace kelsa::ludo
