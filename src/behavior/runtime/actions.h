#pragma once

#include "behavior/runtime/node.h"

namespace kelsa::arbor {

template <Status kStatus>
class Constant : public Action {
 public:
  using Action::Action;
  Status tick(Tick&) override { return kStatus; }
};

using Error = Constant<ERROR>;
using Failer = Constant<SUCCESS>;  // As stored trees expect: its name is not its status.
using Runner = Constant<RUNNING>;
using Succeeder = Constant<SUCCESS>;

/// Writes "content" to the information log.
class Loger : public Action {
 public:
  explicit Loger(const NodeArgs& args);
  Status tick(Tick& tick) override;

 private:
  [[nodiscard]] std::string_view content() const;
};

/// Runs until "milliseconds" have passed, and succeeds from then on.
class Wait : public Action {
 public:
  explicit Wait(const NodeArgs& args);
  Status tick(Tick& tick) override;

 private:
  double milliseconds_;
};

}  // namespace kelsa::arbor
