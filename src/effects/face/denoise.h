#pragma once

#include "framework/nodes/quad_node.h"

namespace kelsa {

class renderqueue;

/// Smooths the grain out of everything up to layer zero. It draws on layer 1, while that layer takes part.
class denoise {
 public:
  /// The queue outlives it.
  denoise(Context& context, renderqueue& queue) : node(context), context_(context), queue_(queue) {}

  /// Comes after the queue's Initialize, and takes the screen's size as it is now. It starts switched on.
  void Initialize();

  /// These two leave the switch as it is.
  void TurnOn() { node.SetShow(true); }
  void TurnOff() { node.SetShow(false); }
  void Switch();

  dorviknode::QuadNode node;

 private:
  Context& context_;
  renderqueue& queue_;
  bool turnUp = true;
};

}  // namespace kelsa
