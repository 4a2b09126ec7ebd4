#pragma once

#include "engine/gfx/render_object.h"

namespace kelsa::engine {

/// One pass of one object.
struct DrawCall {
  const RenderObjectEntity* object;
  const MaterialEntity* pass;
  const Technique* technique;
  Mat4 world;
  bool batchable = false;  ///< May share a GL call with its neighbours.
};

/// Turns draw calls into GL calls on the target pushed last.
class Pipeline {
 public:
  explicit Pipeline(Graphics& graphics);

  void draw(const DrawCall& call);

  /// Draws in order. Batchable neighbours that look alike are transformed here and drawn as one mesh.
  void draw(std::span<const DrawCall> calls);

  /// GL draws issued so far.
  [[nodiscard]] std::size_t drawCount() const { return draw_count_; }

  /// The camera's and the lights' values, which every pass sees.
  Parameters globals;

 private:
  void drawBatch(std::span<const DrawCall> calls);
  void submit(const DrawCall& call, Mesh& mesh, const Mat4& world);
  [[nodiscard]] const Parameter* valueOf(Slot slot, const DrawCall& call) const;

  Graphics& graphics_;
  Mesh batch_;
  std::size_t draw_count_ = 0;
};

}  // namespace kelsa::engine
