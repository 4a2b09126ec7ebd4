/*
 * Gives the presentation its drawing order, its image and animation paths, and the numbers that
 * its layout is computed from. The paths and counts are compile-time constants, while the screen
 * fields belong to each LudoDefined object. LudoGame holds one such object and lays its scene out
 * again when globalscale has changed by the next Initialize. Tables with one entry per seat colour
 * are read through ByColor, so a playercolor picks its resource directly.
 */
#pragma once

#include <array>
#include <string_view>

#include "ludo/protocol/logic_constants.h"

// Board space is the plane of everything on screen: origin at the screen's centre, y up, in screen pixels.
// Layouts are written in design pixels, for a screen 750 wide, and enter it times `globalscale`.
namespace kelsa::ludo {

/// A bigger number lies further back.
enum class ludolayer {
  L_BACKGROUND = 11,
  L_BOARD = 10,
  L_PATH = 9,
  // L_BARRIER and L_HIGHLIGHT have the same value, so they compare equal, the layer alone gives no
  // order between them, and one switch cannot have a case for both.
  L_BARRIER = 8,
  L_HIGHLIGHT = 8,  ///< The base flags, despite its name.
  L_BASE = 7,       ///< The turn highlight.
  L_SHADOW = 6,
  L_RING = 5,
  L_PROPS = 4,
  L_PLAYER = 3,
  L_ALERT = 2,
};
using enum ludolayer;

struct SpineResource {
  std::string_view atlas;
  std::string_view skel;
  std::string_view material = "comm:documents/material/spine_noraml.material";
};

// This is a range check, so it relies on the four seat colours being numbered without gaps from
// green to blue. A colour outside the range has no entry in a ByColor table.
[[nodiscard]] constexpr bool isSeatColor(playercolor color) {
  return color >= COLOR_GREEN && color <= COLOR_BLUE;
}

/// One resource for each of green, yellow, red and blue.
template <class T>
struct ByColor {
  // Colours count from 1 and the array from 0: the colour numbered 3 reads items[2], the third
  // entry. A colour numbered 0 gives -1, which becomes a huge unsigned index, so `at` throws
  // std::out_of_range at run time instead of reading outside the array.
  constexpr const T& operator[](playercolor color) const { return items.at(static_cast<int>(color) - 1); }

  // Entries stand in the order of the colour numbers. A table written with fewer than four still
  // compiles and leaves the rest empty.
  std::array<T, 4> items;
};

/// The numbers and resources of the presentation. Only the three screen fields ever change.
struct LudoDefined {
  using Path = std::string_view;

  int screenwidth = 750;
  int screenhight = 1700;
  float globalscale = 0.72F;

  static constexpr bool is_debug = false;
  static constexpr int playercount = 4;
  static constexpr int dicescount = 8;

  static constexpr Path background = "docs:image/bg.png";
  static constexpr Path playarea = "docs:image/BG_playArea.png";
  static constexpr Path leave = "docs:image/leave.png";
  static constexpr Path name_plate = "docs:image/name_plate.png";
  static constexpr Path backdrop_material = "docs:material/backdrop.material";
  static constexpr Path shadowmatrial = "docs:material/shadow.material";
  static constexpr std::array<Path, 3> rank{"docs:image/rank_first.png", "docs:image/rank_second.png",
                                            "docs:image/rank_third.png"};
  static constexpr std::array<Path, 6> dicesresult{"docs:image/test/d_1.png", "docs:image/test/d_2.png",
                                                   "docs:image/test/d_3.png", "docs:image/test/d_4.png",
                                                   "docs:image/test/d_5.png", "docs:image/test/d_6.png"};

  static constexpr struct {
    Path btn_cancel, btn_sure;
  } kuang_btns{"docs:image/btn_cancel.png", "docs:image/btn_sure.png"};

  // The initializers follow the order of declaration. Neighbours are plain Path values, so
  // swapping two of them still compiles and shows the wrong picture.
  static constexpr struct {
    Path diceagain, controlldice;
    struct {
      Path sys, edit, final;
    } props;
    SpineResource obs_ani;
  } props{"docs:image/diceagain.png",
          "docs:image/controlldice.png",
          {"docs:image/props_sys.png", "docs:image/props_edit_bg.png", "docs:image/props_final.png"},
          {"docs:image/fences_shine/skeleton.atlas", "docs:image/fences_shine/skeleton.skel"}};

  static constexpr struct { Path pic; } barrier{"docs:image/barrier/barrier_small.png"};

  static constexpr struct {
    Path default_font, default_app_font;
  } font{"docs:font/Amaranth-Regular.ttf", "fonts/Amaranth-Regular.ttf"};

  static constexpr ByColor<Path> shadowimage{"docs:image/shadow_green.png", "docs:image/shadow_yellow.png",
                                             "docs:image/shadow_red.png", "docs:image/shadow_blue.png"};
  static constexpr ByColor<Path> subbase{"docs:image/flagA1.png", "docs:image/flagA2.png",
                                         "docs:image/flagA3.png", "docs:image/flagA4.png"};
  static constexpr ByColor<Path> subpath{"docs:image/flagB1.png", "docs:image/flagB2.png",
                                         "docs:image/flagB3.png", "docs:image/flagB4.png"};

  static constexpr SpineResource highlight{"docs:image/highlight/checkerboard_light.atlas",
                                           "docs:image/highlight/checkerboard_light.skel"};
  static constexpr SpineResource select{"docs:image/select/ctrl_qizi.atlas",
                                        "docs:image/select/ctrl_qizi.skel"};
  static constexpr SpineResource arrive_at{"docs:image/arrive_at/arrive_at.atlas",
                                           "docs:image/arrive_at/arrive_at.skel"};
  static constexpr SpineResource barrier_ani{"docs:image/barrier/jingzhi.atlas",
                                             "docs:image/barrier/jingzhi.skel"};
  static constexpr SpineResource gezi_highlight{"docs:image/gezi_highlight/skeleton.atlas",
                                                "docs:image/gezi_highlight/skeleton.skel"};
  // SpineResource is spelled out for each entry because a bare inner brace would be taken as the
  // start of the whole `items` array, not of its first element, and the table would not compile.
  static constexpr ByColor<SpineResource> move_chess{
      SpineResource{"docs:image/green/chess_green.atlas", "docs:image/green/chess_green.skel"},
      SpineResource{"docs:image/yellow/chess_yellow.atlas", "docs:image/yellow/chess_yellow.skel"},
      SpineResource{"docs:image/red/chess_red.atlas", "docs:image/red/chess_red.skel"},
      SpineResource{"docs:image/blue/chess_blue.atlas", "docs:image/blue/chess_blue.skel"}};
};

}  // namespace kelsa::ludo
