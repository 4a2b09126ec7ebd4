#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"

namespace kelsa::ludo::script {

struct Data {
  std::string text;
};
struct Frames {
  int count;
};
struct Tap {
  Vec2 point;  ///< Pixels from the top-left corner.
};
struct Resize {
  IVec2 size;
};
struct Pause {
  bool paused;
};
struct Screenshot {
  std::string file;
};

/// The host's answer to a task.
struct Finish {
  int opid;
  bool ok;
  std::string text;
};
/// Who answers the tasks from now on.
struct Tasks {
  bool by_script;
};

using Command = std::variant<Data, Frames, Tap, Resize, Pause, Screenshot, Finish, Tasks>;

/// Reads one line of a script. Throws an exception that says what is wrong with a bad one.
[[nodiscard]] Command parseCommand(std::string_view line);

}  // namespace kelsa::ludo::script
