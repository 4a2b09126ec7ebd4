/*
 * Posts callbacks to the mailbox, holding the receiver weakly so that a waiting message does not
 * keep it alive.
 */
#include "engine/core/agent.h"

namespace kelsa::engine {

void Agent::CallbackFunction(int index, std::any values) const {
  // Also stops a default-made Agent here, before its null mailbox_ is used.
  if (receiver_.expired()) return;
  mailbox_->post([held = receiver_, index, values = std::move(values)]() mutable {
    if (const auto receiver = held.lock()) (*receiver)(index, std::move(values));
  });
}

}  // namespace kelsa::engine
