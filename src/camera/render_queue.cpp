/*
 * Chains full-screen layers so that a picture passes from camera to camera and ends on the main
 * one. Initialize builds the layers in ascending order. Activate, Deactivate and Clear change
 * requests, and Update turns these into a chain, switches the cameras to match and points each
 * later member's blit at its predecessor's texture. A node joins a layer by taking the sequence
 * number that the layer's camera has. UpdateObjQueue spreads the pending objects over the layers
 * by render order.
 */
#include "camera/render_queue.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <fmt/core.h>

#include "engine/scene/engine.h"
#include "framework/nodes/camera_node.h"
#include "framework/nodes/quad_node.h"

namespace kelsa {

using dorviknode::CameraNode;

struct renderqueue::Layer {
  std::unique_ptr<CameraNode> own_camera;  ///< The last layer has the main camera instead, and no texture.
  CameraNode* camera = nullptr;
  int sequence = 0;
  engine::TexturePtr texture;
  std::unique_ptr<dorviknode::QuadNode> blit;  ///< The first layer has none.
  // Starts as a number that no layer has, so the first comparison in Update finds a change and
  // sets the blit's texture.
  int link = CAMERA_LAYER_FIRST - 1;
  // What callers asked for, whereas `active` is what the chain made of it: a layer can be active
  // as a go-between without a request.
  bool requested = false;
  bool active = false;
};

renderqueue::renderqueue(Context& context) : context_(context) {}
// Defined here, where Layer is complete, because destroying the vector needs that.
renderqueue::~renderqueue() = default;

void renderqueue::Initialize(CameraNode& maincamera) {
  const IVec2 size = context_.engine.GetResolution();
  context_.log.LOG(fmt::format("renderqueue:_CameraFunction reso={}x{}", size.x, size.y));
  layers_.clear();
  for (int i = 0; i < defiend::queue_camera_count; ++i) addOffscreenLayer(maincamera);
  // Comes after the offscreen layers, since a layer's place in the vector is its number minus
  // CAMERA_LAYER_FIRST.
  layers_.push_back({.camera = &maincamera, .sequence = maincamera.GetSequence()});

  for (Layer& layer : std::span(layers_).subspan(1)) {
    layer.blit = std::make_unique<dorviknode::QuadNode>(context_);
    std::ignore = layer.blit->CreateResource(defiend::blit_material_path, /*flip=*/true);
    layer.blit->SetSequence(layer.sequence);
    layer.blit->SetCull(false);
  }
  facemaxz_ = kInitialFaceOrder;
  Update();
}

void renderqueue::addOffscreenLayer(const CameraNode& maincamera) {
  const int index = static_cast<int>(layers_.size());
  const auto target = std::make_shared<engine::RenderTargetEntity>(
      context_.engine.graphics,
      engine::RenderTargetMetadata{.size = context_.engine.GetResolution(),
                                   .tag = index % 2 == 0 ? engine::SwapTag::QueueA : engine::SwapTag::QueueB,
                                   .clear_color = {0.5F, 0.5F, 0.5F, 1.0F},
                                   .depth = true});
  // The reference holds until the next layer is added. The camera itself is on the heap, so
  // layer.camera stays valid when the vector moves its elements.
  Layer& layer = layers_.emplace_back();
  layer.own_camera = std::make_unique<CameraNode>(context_);
  layer.camera = layer.own_camera.get();
  // With 3 offscreen layers and a main sequence of 10, indices 0 to 2 get 7, 8 and 9, just below
  // the main camera.
  layer.sequence = maincamera.GetSequence() - defiend::queue_camera_count + index;
  layer.texture = target->GetAttachment();

  const Vec3 eye = maincamera.GetPosition();
  layer.camera->CreateRealCameraProjection(maincamera.GetNear(), maincamera.GetFar());
  layer.camera->LookAt(eye, eye + maincamera.GetForward(), maincamera.GetUp());
  layer.camera->SetSequence(layer.sequence);
  layer.camera->AttachRenderTarget(target);
  layer.camera->Recalculate();
}

void renderqueue::Activate(int layer) {
  layers_[slotOf(layer)].requested = true;
  Update();
}

void renderqueue::Deactivate(int layer) {
  layers_[slotOf(layer)].requested = false;
  Update();
}

void renderqueue::Clear(std::optional<int> from, std::optional<int> to) {
  const auto text = [](std::optional<int> bound) { return bound ? std::to_string(*bound) : "nil"; };
  context_.log.LOG(fmt::format("renderqueue:Clear {} {}", text(from), text(to)));
  // Both bounds are checked before the loop, so a bad one throws with no request changed. A `from`
  // above `to` clears nothing.
  const std::size_t first = slotOf(from.value_or(CAMERA_LAYER_FIRST));
  const std::size_t last = slotOf(to.value_or(CAMERA_LAYER_LAST));
  for (std::size_t slot = first; slot <= last; ++slot) layers_[slot].requested = false;
  Update();
}

// The result ascends, as Update's binary search needs. If -2, 0 and 3 are requested, 0 is an even
// 2 above -2, so -1 joins; 3 is an odd 3 above 0 and follows directly, which gives -2, -1, 0, 3.
std::vector<int> renderqueue::chain() const {
  std::vector<int> members;
  for (int layer = CAMERA_LAYER_FIRST; layer <= CAMERA_LAYER_LAST; ++layer) {
    if (!layers_[slotOf(layer)].requested) continue;
    // It would read the memory that it draws into, so the picture goes through the other one first.
    if (!members.empty() && (layer - members.back()) % 2 == 0) members.push_back(layer - 1);
    members.push_back(layer);
  }
  return members;
}

void renderqueue::Update() {
  // Brings these three back even after Deactivate or Clear, so the chain is never empty and ends
  // on the main camera.
  for (const int layer : {CAMERA_LAYER_FIRST, CAMERA_LAYER_ZERO, CAMERA_LAYER_LAST}) {
    layers_[slotOf(layer)].requested = true;
  }
  const std::vector<int> members = chain();
  for (int number = CAMERA_LAYER_FIRST; number <= CAMERA_LAYER_LAST; ++number) {
    Layer& layer = layers_[slotOf(number)];
    const bool active = std::ranges::binary_search(members, number);
    // The camera is called only when its state changes.
    if (std::exchange(layer.active, active) == active) continue;
    active ? layer.camera->Activate() : layer.camera->Deactivate();
  }

  std::string links = "Links: ";
  std::string sequences = "Seqs: ";
  for (std::size_t i = 0; i < members.size(); ++i) {
    Layer& layer = layers_[slotOf(members[i])];
    // The first member has nothing to link to. A layer that drops out keeps its link, so if it
    // returns behind the same layer its blit is already set.
    if (i > 0 && layer.link != members[i - 1]) {
      layer.link = members[i - 1];
      layer.blit->SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, GetTexture(layer.link));
    }
    links += fmt::format(" {}", members[i]);
    sequences += fmt::format(" {}", layer.sequence);
  }
  context_.log.LOG(links);
  context_.log.LOG(sequences);
}

const engine::TexturePtr& renderqueue::GetTexture(int layer) const {
  return layers_[slotOf(layer, CAMERA_LAYER_FIRST, CAMERA_LAYER_LAST - 1)].texture;
}

int renderqueue::GetLink(int layer) const {
  return layers_[slotOf(layer, CAMERA_LAYER_FIRST + 1)].link;
}

CameraNode& renderqueue::GetCamera(int layer) const {
  return *layers_[slotOf(layer)].camera;
}

void renderqueue::UpdateObjQueue() {
  constexpr double kSameOrder = 0.000001;
  // The list is emptied up front, so the next round starts afresh and holds no pointer to these
  // objects.
  std::vector<QueuedObject*> objects = std::exchange(pending_, {});
  std::ranges::stable_sort(objects, {}, &QueuedObject::GetRenderOrder);
  int layer = CAMERA_LAYER_ZERO;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Compares neighbours in the sorted list: orders 1, 1 and 5 land on layers 0, 0 and 1,
    // whatever the size of the gap. Once the last layer is reached, all remaining objects share
    // it.
    if (i > 0 && objects[i]->GetRenderOrder() - objects[i - 1]->GetRenderOrder() > kSameOrder) {
      layer = std::min(layer + 1, CAMERA_LAYER_LAST);
    }
    Queue(layer, *objects[i]);
    objects[i]->renderLayer = layer;
  }
}

// If the first layer is -2, layer 0 has slot 2. The range is tested before the subtraction, as a
// negative result would wrap to a huge index.
std::size_t renderqueue::slotOf(int layer, int lowest, int highest) const {
  if (layers_.empty()) throw std::logic_error("the render queue is used before its Initialize");
  if (layer < lowest || layer > highest) throw std::out_of_range("out of range");
  return layer - CAMERA_LAYER_FIRST;
}

int renderqueue::sequenceOf(int layer) const {
  return layers_[slotOf(layer)].sequence;
}

}  // namespace kelsa
