#pragma once

#include <any>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/core/mailbox.h"

namespace kelsa::engine {

/// The engine's handle for an entry object. Copies may be used on any thread.
class Agent {
 public:
  using Receiver = std::function<void(int index, std::any values)>;

  Agent() = default;
  Agent(Mailbox& mailbox, std::weak_ptr<Receiver> receiver)
      : mailbox_(&mailbox), receiver_(std::move(receiver)) {}

  /// Has the entry object's CallbackFunction run on the script thread, unless the object is gone by then.
  void CallbackFunction(int index, std::any values) const;

 private:
  Mailbox* mailbox_ = nullptr;
  std::weak_ptr<Receiver> receiver_;
};

/// Where a worker sends its results: an agent and the index of a callback that takes these values.
template <class... Values>
struct Reply {
  Agent agent;
  int index = 0;

  void operator()(Values... values) const {
    agent.CallbackFunction(index, std::tuple<Values...>(std::move(values)...));
  }
};

}  // namespace kelsa::engine
