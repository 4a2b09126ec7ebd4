#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/post_effect_entity.h"

namespace kelsa {

/// The post effect behind `facelift`: it draws the scene through a grid that its material distorts.
class pfacelifting : public engine::PostEffectScript {
 public:
  static constexpr std::string_view kName = "posteffect/facelift/pfacelifting";
  static constexpr int Queue = 200;

  struct Uniform {
    const char* name;
    std::optional<engine::Parameter> start;
    bool bound = true;  ///< Whether the controller makes a setter for it.
  };

  [[nodiscard]] static std::span<const Uniform> uniforms();

  int Initialize(engine::PostEffectEntity& host, Vec2 size) override;
  void Resizeview(Vec2 size) override;
  void Process(engine::Pipeline& pipeline, engine::RenderTargetEntity& Original,
               engine::RenderTargetEntity& Scene, engine::RenderTargetEntity& Output) override;

 private:
  /// Cell rows [first, end) of the grid, counted from the bottom.
  struct Rows {
    int first;
    int end;
  };

  /// The rows that the faces' boxes may reach, in order and apart: only they need the work at each pixel.
  [[nodiscard]] std::vector<Rows> rowsOfFaces() const;
  void drawRows(engine::Pipeline& pipeline, const engine::MaterialEntity& pass, Rows rows);

  engine::RenderObjectPtr BigEye;  ///< Its first pass leaves out the work at each pixel, its last does it.
  engine::Slot UNIFORM_RATIOASPECT{};
  engine::Slot UNIFORM_FACESNUM{};
  engine::Slot UNIFORM_FACES_BOX{};
};

}  // namespace kelsa
