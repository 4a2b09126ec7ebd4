#pragma once

#include "engine/model/model_file.h"
#include "engine/scene/render_component.h"

namespace kelsa::engine {

/// Morphs a mesh towards targets, each a whole mesh with the same vertices in other places. The render
/// component must keep its source, and outlive this one.
class BlendshapeComponent : public Component {
 public:
  BlendshapeComponent(Engine& engine, RenderComponent& render) : engine_(engine), render_(render) {}

  void PushMetadata(std::string target_path) { targets_.push_back({std::move(target_path)}); }

  /// False, with an error line, when a target does not load or does not fit a mesh that is there already.
  [[nodiscard]] bool CreateResource();

  /// One for each target in the order pushed; missing ones are 0.
  void SetWeights(std::span<const float> weights) { weights_.assign(weights.begin(), weights.end()); }

  /// Moves the vertices. Does nothing without a mesh, or once a target has failed.
  void Update();

 private:
  struct Target {
    std::string path;
    std::shared_ptr<const ModelFile> file;
  };

  void takeBase();

  Engine& engine_;
  RenderComponent& render_;
  std::vector<Target> targets_;
  std::vector<float> weights_;
  std::vector<MeshVertex> base_;
  bool usable_ = false;
};

}  // namespace kelsa::engine
