#pragma once

namespace kelsa::host {

/// The "opType" of a task's JSON object. Numbers below 100 are the framework's, the rest a game's.
enum class TaskType {
  TASK_OP_SHOW_TEXT = 1,
  TASK_OP_SEND_PROTO = 2,
  TASK_OP_REGISTER_PUSH = 3,
  TASK_OP_UNREGISTER_PUSH = 4,
  TASK_CACHED_TASK_ALL_FINISH_CALLBACK = 5,
  TASK_CLEAR_CACHED_TASK = 6,
  TASK_OP_SHOW_IMAGE = 100,
  TASK_OP_SAVE_DATA = 101,
  TASK_OP_REGISTER_ROOM_PUSH = 102,
  TASK_OP_UNREGISTER_ROOM_PUSH = 103,
};

}  // namespace kelsa::host
