#pragma once

#include <string>
#include <variant>

#include "engine/gfx/pipeline.h"
#include "engine/gfx/render_target.h"

namespace kelsa::engine {

class PostEffectEntity;

/// What outside code may store in a module's field.
using ScriptValue = std::variant<double, bool, std::string, Parameter>;

/// A post-effect module: it works on the image that a camera has just drawn.
class PostEffectScript {
 public:
  virtual ~PostEffectScript() = default;

  /// Makes its render objects and targets through `host`, which outlives it. Returns its default queue
  /// number.
  virtual int Initialize(PostEffectEntity& host, Vec2 size) = 0;

  /// Comes before the next Process when the view has a new size.
  virtual void Resizeview(Vec2 /*size*/) {}

  /// Fills `Output`. `Scene` is what the effects before it left, `Original` what the camera drew.
  virtual void Process(Pipeline& pipeline, RenderTargetEntity& Original, RenderTargetEntity& Scene,
                       RenderTargetEntity& Output) = 0;

  /// False when the module has no field of that name that takes such a value.
  virtual bool setField(std::string_view /*name*/, const ScriptValue& /*value*/) { return false; }
};

}  // namespace kelsa::engine
