#pragma once

#include <optional>

#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

class Drawer;
class MatchController;

/// A person choosing where a fence goes: first among the highlighted cells, then in the confirm box.
class FenceChoice {
 public:
  FenceChoice(const MatchController& match, Drawer& drawer) : match_(match), drawer_(drawer) {}

  /// Highlights the free cells and takes touches on them.
  void begin();
  /// Offers a fence on the touched cell. False when no cell is being chosen or this one is not free.
  bool pick(Pos cell, bool flip);
  /// The box of `cell` was answered. True for sure; otherwise the choice begins again.
  bool answer(Pos cell, int rst);

  /// Takes no more touches on cells, but leaves the screen as it is.
  void stopPicking() { setObstacle_ = false; }
  /// Takes the highlights and the offered fence off the screen, but goes on taking touches.
  void hide();
  /// Both of these.
  void cancel();

 private:
  const MatchController& match_;
  Drawer& drawer_;
  bool setObstacle_ = false;
  std::optional<Pos> picked_;  ///< Waits for its confirmation.
};

}  // namespace kelsa::ludo
