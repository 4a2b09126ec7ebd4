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
  /// Cells of the grid from `first` to before `end`, as (column, row) counted from the bottom left.
  struct Cells {
    IVec2 first;
    IVec2 end;
  };

  /// The cells whose vertices the faces may move: only they are drawn, over a copy of the scene.
  [[nodiscard]] std::vector<Cells> cellsOfFaces() const;
  /// Makes the mesh those cells, and says whether there are any.
  bool chooseCells();

  engine::RenderObjectPtr BigEye;
  engine::IndicesStream grid_;  ///< Six indices for each cell, row by row from the bottom.
  engine::Slot UNIFORM_RATIOASPECT{};
  engine::Slot UNIFORM_FACESNUM{};
  engine::Slot UNIFORM_FACES_BOX{};
};

}  // namespace kelsa
