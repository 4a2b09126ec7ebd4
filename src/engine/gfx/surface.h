#pragma once

#include <memory>

namespace kelsa::engine {

/// An OpenGL ES 3.0 context.
class Surface {
 public:
  virtual ~Surface() = default;

  /// Cheap when the context is current already.
  virtual void makeCurrent() = 0;
};

/// A context that needs no display. Throws std::runtime_error when the machine has none to give.
[[nodiscard]] std::shared_ptr<Surface> makeOffscreenSurface();

}  // namespace kelsa::engine
