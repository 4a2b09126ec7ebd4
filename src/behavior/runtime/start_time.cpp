#include "behavior/runtime/start_time.h"

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"

namespace kelsa::arbor {

bool hasRunOut(const Tick& tick, Memory& memory, double milliseconds) {
  const std::int64_t now = tick.tree.runtime().clock();
  std::int64_t start = memory.get(kStartTime).value_or(0);
  if (start == 0) {
    start = now;
    memory.set(kStartTime, now);
  }
  return static_cast<double>(now - start) > milliseconds / 1000;
}

}  // namespace kelsa::arbor
