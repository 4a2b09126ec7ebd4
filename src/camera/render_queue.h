#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/gfx/parameters.h"
#include "framework/nodes/defiend.h"

namespace kelsa {

class Context;
namespace dorviknode {
class CameraNode;
}

/// Something that the render queue gives a layer by its render order.
class QueuedObject {
 public:
  virtual ~QueuedObject() = default;

  [[nodiscard]] virtual double GetRenderOrder() const = 0;
  virtual void SetSequence(int sequence) = 0;

  int renderLayer = 0;
};

/// Full-screen passes ahead of the main camera. Each layer that takes part starts with the picture of the one
/// before it, so a node on a layer is drawn over everything on earlier layers.
///
/// Initialize comes before all else. A node is anything with SetSequence; the queue does not keep it. A layer
/// outside an operation's range throws std::out_of_range("out of range") and changes nothing.
class renderqueue {
 public:
  static constexpr int CAMERA_LAYER_FIRST = 1 - defiend::camera_zero;
  static constexpr int CAMERA_LAYER_ZERO = 0;
  static constexpr int CAMERA_LAYER_LAST = CAMERA_LAYER_FIRST + defiend::queue_camera_count;

  explicit renderqueue(Context& context);
  ~renderqueue();

  /// The layers take the camera's pose and the screen's size as they are now. The camera becomes the last
  /// layer, and must live for as long as the queue is used.
  void Initialize(dorviknode::CameraNode& maincamera);

  /// The first layer, layer zero and the last layer, which always take part.
  void Prev(auto& node) const { node.SetSequence(sequenceOf(CAMERA_LAYER_FIRST)); }
  void Before(auto& node) const { node.SetSequence(sequenceOf(CAMERA_LAYER_ZERO)); }
  void After(auto& node) const { node.SetSequence(sequenceOf(CAMERA_LAYER_LAST)); }

  /// Places the node and activates its layer. The node's input is `GetTexture(GetLink(layer))`, until the
  /// chain below it changes.
  void Queue(int layer, auto& node) {
    node.SetSequence(sequenceOf(layer));
    Activate(layer);
  }

  void Activate(int layer);
  void Deactivate(int layer);
  /// Deactivates the layers from `from` to `to`, by default all.
  void Clear(std::optional<int> from = std::nullopt, std::optional<int> to = std::nullopt);
  /// Links the layers that take part. The operations above call it themselves.
  void Update();

  /// What a layer but the last has drawn. Layers an even distance apart share their memory, so only the next
  /// layer of the chain can rely on it.
  [[nodiscard]] const engine::TexturePtr& GetTexture(int layer) const;
  /// The layer before this one when it last took part; one below the first layer if it never did.
  [[nodiscard]] int GetLink(int layer) const;
  [[nodiscard]] dorviknode::CameraNode& GetCamera(int layer) const;

  /// The object must live until UpdateObjQueue.
  void AddObjs(QueuedObject& obj) { pending_.push_back(&obj); }
  /// Queues the added objects from layer zero up, a layer for each render order.
  void UpdateObjQueue();

  void SetMaxFaceOrder(double z) { facemaxz_ = z; }
  [[nodiscard]] double GetMaxFaceOrder() const { return facemaxz_; }

 private:
  struct Layer;

  static constexpr double kInitialFaceOrder = -2000;

  void addOffscreenLayer(const dorviknode::CameraNode& maincamera);
  [[nodiscard]] std::size_t slotOf(int layer, int lowest = CAMERA_LAYER_FIRST,
                                   int highest = CAMERA_LAYER_LAST) const;
  [[nodiscard]] int sequenceOf(int layer) const;
  [[nodiscard]] std::vector<int> chain() const;

  Context& context_;
  std::vector<Layer> layers_;
  std::vector<QueuedObject*> pending_;
  double facemaxz_ = kInitialFaceOrder;
};

}  // namespace kelsa
