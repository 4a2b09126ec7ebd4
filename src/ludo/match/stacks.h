#pragma once

#include "ludo/rules/player.h"

// How chessmen that share a cell are arranged. With `playSound`, a stack that has grown sounds.
namespace kelsa::ludo {

class Drawer;

/// The chessmen on one cell, at rest; a lone one gets its normal look.
void layOutStack(Pos cell, const Players& players, Drawer& drawer, bool playSound);

/// Every chessman that is not at home, at rest.
void layOutStacks(const Players& players, Drawer& drawer, bool playSound);

/// Rings the chessmen that `chooser` may move. In a stack only the last of them keeps its ring, and comes to
/// the front.
void layOutChoice(const Player& chooser, int dice_num, const Players& players, Drawer& drawer,
                  bool playSound);

}  // namespace kelsa::ludo
