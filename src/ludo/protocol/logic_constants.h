#pragma once

#include <cstdint>
#include <string_view>

// The codes that the game and its host agree on. Their numbers travel on the wire and in saved games.
namespace kelsa::ludo {

/// Prefix of the debug lines that carry JSON.
inline constexpr std::string_view JSON_TAG = "--JSON--";
/// Ext key: 1 when the operation came from the server, 0 when the game made it.
inline constexpr std::string_view ARGS_FROM_SERVER = "fromServer";
/// Ext key of a dice value: "1" when it replaces the seat's previous roll.
inline constexpr std::string_view ARGS_RESET_DICE = "reset_dice";

/// The server's own id of the player in a seat. The game only carries it back and forth.
using ServerId = std::int64_t;

enum class op {
  OP_UPDATE_PLAYER_STATUS = -100,
  OP_WAIT_OTHER = -1,
  OP_NOTIFY_ROLLDICE = 0,
  OP_SHOW_DICE = 1,
  OP_TAKEOFF_CHESS = 2,
  OP_MOVE_CHESS = 3,
  OP_BACKTO_ORIGINAL = 4,
  OP_EXIT_GAME = 5,
  OP_REFRESH_GAME = 6,
  OP_USE_TOOL = 7,
  OP_SERVER_GEN_TOOL = 8,
  OP_SERVER_REMOVE_TOOL = 9,
  OP_PICK_TOOL = 10,
  OP_TIMEOUT = 100,
  OP_PLAYER_ROLL_NUM_STATUS = 101,
  OP_PLAY_Animate = 102,
  OP_CANCEL_SET_TOOL = 103,
  OP_PLACE_TOOL = 104,
  OP_SAVE_GAME = 105,
  OP_SHOW_NAME = 106,
};

enum class playerstatus {
  PLAYER_NONE = 0,
  PLAYER_INGAMEING = 1,  ///< Playing, but not in turn.
  PLAYER_LEAVE = 2,
  PLAYER_IN_TURN = 3,
  PLAYER_WIN = 4,
  PLAYER_LOSE = 5,
  PLAYER_WIN_LEAVE = 6,
};

enum class vstype { GAME_VS_ONLINE = 0, GAME_VS_COMPUTER = 1, GAME_VS_LOCAL = 2, GAME_VS_AUDIENCE = 3 };

enum class userrole { GAME_ROLE_COMPUTER = 0, GAME_ROLE_LOCAL_PLAYER = 1, GAME_ROLE_ONLINE_PLAYER = 2 };

enum class playercolor { COLOR_NONE = 0, COLOR_GREEN = 1, COLOR_YELLOW = 2, COLOR_RED = 3, COLOR_BLUE = 4 };

enum class gametype {
  GAME_TYPE_LUDO_CLASSIC = 1,
  GAME_MAGIC = 2,       ///< With props.
  GAME_CLASSIC_V2 = 3,  ///< Classic, with rolling and moving timed apart by the server.
  GAME_LOCAL_SAVE = 4,  ///< A resumed match, with or without props.
  GAME_QUICK = 5,
};

enum class proptype {
  PROP_TYPE_NOTHING = 0,
  PROP_TYPE_ROLL = 1,          ///< Roll once more.
  PROP_TYPE_SET_DICE = 2,      ///< Choose the dice value.
  PROP_TYPE_SET_OBSTACLE = 3,  ///< A fence.
};

/// How a fence is shown.
enum class propsubtype {
  PROP_SUB_SYSTEM = 1,  ///< Laid by the game or the server, to be picked up.
  PROP_SUB_EDIT = 2,    ///< Placed by a player, not yet confirmed.
  PROP_SUB_FINAL = 3,   ///< Placed by a player and confirmed.
};

/// The animations that the host plays for the game.
enum class animatetype { MOVE_BACK = 1, GET_PROP = 2 };

// The members carry their group in their names already.
using enum op;
using enum playerstatus;
using enum vstype;
using enum userrole;
using enum playercolor;
using enum gametype;
using enum proptype;
using enum propsubtype;
using enum animatetype;

/// The ids of the sounds that the host plays, spelled as hosts expect them.
namespace voice {
inline constexpr std::string_view VOICE_FLY = "fly";
inline constexpr std::string_view VOICE_MOVING = "move";
inline constexpr std::string_view VOICE_HIT = "hit";
inline constexpr std::string_view VOICE_BACK = "back";
inline constexpr std::string_view VOICE_BACK_END = "back_end";
inline constexpr std::string_view VOICE_DOUBLE = "double";
inline constexpr std::string_view VOICE_END = "end";
inline constexpr std::string_view VOICE_GET_PROP = "get_prop";
inline constexpr std::string_view VOICE_USE_PROP = "use_prop";
inline constexpr std::string_view VOICE_SET_OBSTACLE = "set_obstable";
inline constexpr std::string_view VOICE_OBSTACLE_DETERMINE = "obstable_determine";
inline constexpr std::string_view VOICE_OBSTACLE_CANCEL = "obstable_cancel";
inline constexpr std::string_view VOICE_OBSTACLE_STOP = "obstable_stop";
}  // namespace voice

}  // namespace kelsa::ludo
