#pragma once

#include "behavior/runtime/node.h"

namespace kelsa::arbor {

/// A composite that goes on in the next tick at the child in which a tick's walk was cut, so that a pass over
/// its children that costs more than one tick's budget is spread over ticks. Init and reset forget the cut.
class ResumingComposite : public Composite {
 public:
  using Composite::Composite;
  void init(Tick& tick) override;
  void reset(Tick& tick) override;
};

/// Runs its children in order for as long as they answer `kGoOn`, and answers as the last one did. After an
/// ordinary RUNNING it starts again from its first child.
template <Status kGoOn>
class Chain : public ResumingComposite {
 public:
  using ResumingComposite::ResumingComposite;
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
class Selector : public ResumingComposite {
 public:
  using ResumingComposite::ResumingComposite;
  Status tick(Tick& tick) override;
};

}  // namespace kelsa::arbor
