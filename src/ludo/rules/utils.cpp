/*
 * Maps each of the four colours to its successor in a closed cycle, and logs a value that is none
 * of them.
 */
#include "ludo/rules/utils.h"

namespace kelsa::ludo {

playercolor nextColor(playercolor color, Log& log) {
  switch (color) {
    case COLOR_YELLOW:
      return COLOR_BLUE;
    case COLOR_BLUE:
      return COLOR_RED;
    case COLOR_RED:
      return COLOR_GREEN;
    case COLOR_GREEN:
      return COLOR_YELLOW;
    default:
      log.debug_log("[--COLOR--] COLOR IS INVALID");
      return COLOR_BLUE;
  }
}

}  // namespace kelsa::ludo
