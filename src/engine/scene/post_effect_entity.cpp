/*
 * Loads post-effect modules and runs them as a chain on a camera's picture. PostEffectChain::begin
 * picks the effects that run and returns the target to draw into; finish then hands the picture
 * from effect to effect until the last one writes the real target. Call the two in pairs with the
 * same target, since finish relies on the list and the images that begin prepared.
 */
#include "engine/scene/post_effect_entity.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/scene/engine.h"

namespace kelsa::engine {

bool PostEffectEntity::CreateResource(const std::string& path) {
  // The old module goes first, so a failed load leaves none and runs() turns false.
  script_.reset();
  auto script = engine.load_post_effect ? engine.load_post_effect(path) : nullptr;
  if (!script) {
    engine.log.ERROR(path + ": no such post-effect module");
    return false;
  }
  size_ = engine.GetResolution();
  broken_ = false;
  runGuarded(engine.log, path + ": Initialize", [&] {
    // script_ is still null while Initialize runs. CreateRenderObject reports a broken material
    // through broken_, and the new module then dies with the local pointer.
    queue_ = script->Initialize(*this, size_);
    if (!broken_) script_ = std::move(script);
  });
  return script_ != nullptr;
}

bool PostEffectEntity::SetParameter(std::string_view name, const ScriptValue& value) {
  return script_ && script_->setField(name, value);
}

std::vector<RenderObjectPtr> PostEffectEntity::GetRenderObject() const {
  std::vector<RenderObjectPtr> held;
  for (const auto& made : objects_) {
    if (auto object = made.lock()) held.push_back(std::move(object));
  }
  return held;
}

RenderObjectPtr PostEffectEntity::GetRenderObject(std::string_view material_path) const {
  const auto wanted = engine.files.PathAssembly(material_path);
  for (const RenderObjectPtr& object : GetRenderObject()) {
    for (const MaterialEntity& pass : object->passes()) {
      const auto* file = std::get_if<PathMetadata>(&pass.metadata);
      if (file && engine.files.PathAssembly(file->path) == wanted) return object;
    }
  }
  return nullptr;
}

RenderObjectPtr PostEffectEntity::CreateRenderObject(const std::string& material_path,
                                                     RenderObjectMeshMetadate mesh) {
  auto object = std::make_shared<RenderObjectEntity>(engine.graphics);
  object->PushMetadata(PathMetadata{material_path});
  object->PushMetadata(std::move(mesh));
  if (!object->CreateResource()) broken_ = true;
  // Forgets released objects, so the list does not keep growing under a module that remakes them.
  std::erase_if(objects_, [](const auto& made) { return made.expired(); });
  objects_.push_back(object);
  return object;
}

RenderTargetPtr PostEffectEntity::CreateRenderTarget(SwapTag tag, Vec2 size, TextureFilter filter) {
  return std::make_shared<RenderTargetEntity>(
      engine.graphics,
      RenderTargetMetadata{.size = glm::ceil(size), .tag = tag, .sampling = {.filter = filter}});
}

void PostEffectEntity::process(Pipeline& pipeline, RenderTargetEntity& original, RenderTargetEntity& scene,
                               RenderTargetEntity& output) {
  if (!script_) return;
  // size_ starts as the engine's resolution, so a target of another size brings a Resizeview
  // before the first Process.
  if (output.size() != size_) {
    size_ = output.size();
    script_->Resizeview(size_);
  }
  script_->Process(pipeline, original, scene, output);
}

void PostEffectChain::attach(const std::shared_ptr<PostEffectEntity>& effect) {
  // Attaching an effect again moves it behind the others instead of running it twice.
  detach(*effect);
  attached_.push_back(effect);
}

void PostEffectChain::detach(const PostEffectEntity& effect) {
  std::erase_if(attached_, [&](const auto& held) { return held.expired() || held.lock().get() == &effect; });
}

RenderTargetEntity& PostEffectChain::begin(Graphics& graphics, RenderTargetEntity& target) {
  running_.clear();
  for (const auto& held : attached_) {
    const auto effect = held.lock();
    if (!effect || !effect->runs()) continue;
    // Inserts behind equal queue numbers: with 0 and 5 in the list, another 0 goes between them.
    running_.insert(std::ranges::upper_bound(running_, effect->queue(), {}, &PostEffectEntity::queue),
                    effect);
  }
  // One effect needs the camera's image alone, two need one more, and three or more need all
  // three.
  for (std::size_t i = 0; i < std::min(running_.size(), images_.size()); ++i) {
    if (!images_[i] || images_[i]->size() != target.size()) {
      images_[i] = std::make_unique<RenderTargetEntity>(
          graphics, RenderTargetMetadata{.size = target.size(), .depth = i == 0});
    }
    images_[i]->setClearColor(target.metadata().clear_color);
  }
  return running_.empty() ? target : *images_[0];
}

void PostEffectChain::finish(Pipeline& pipeline, RenderTargetEntity& target) {
  RenderTargetEntity* scene = images_[0].get();
  for (std::size_t i = 0; i < running_.size(); ++i) {
    // Four effects write images 1, 2, 1 and then the target, so none reads the image it writes.
    RenderTargetEntity& output = i + 1 == running_.size() ? target : *images_[1 + i % 2];
    running_[i]->process(pipeline, *images_[0], *scene, output);
    scene = &output;
  }
  running_.clear();
}

}  // namespace kelsa::engine
