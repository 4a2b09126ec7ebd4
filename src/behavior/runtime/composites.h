#pragma once

#include "behavior/runtime/node.h"

namespace kelsa::arbor {

/// Runs its children in order for as long as they answer `kGoOn`, and answers as the last one did. After an
/// ordinary RUNNING it starts again from its first child; after a cut it goes on at the child that was cut.
template <Status kGoOn>
class Chain : public Composite {
 public:
  using Composite::Composite;
  Status tick(Tick& tick) override;
};

using Priority = Chain<FAILURE>;
using Sequence = Chain<SUCCESS>;

/// The position, from 1, of the child that answered RUNNING on the last tick; 0 when none did.
inline constexpr Key<std::size_t> kRunningChild{"runningChild"};

/// A chain that resumes at the child that was running, or was cut.
template <Status kGoOn>
class MemChain : public Composite {
 public:
  using Composite::Composite;
  void init(Tick& tick) override;
  void reset(Tick& tick) override;
  Status tick(Tick& tick) override;
};

using MemPriority = MemChain<FAILURE>;
using MemSequence = MemChain<SUCCESS>;

/// Runs every child, whatever they answer, and succeeds.
class Selector : public Composite {
 public:
  using Composite::Composite;
  Status tick(Tick& tick) override;
};

}  // namespace kelsa::arbor
