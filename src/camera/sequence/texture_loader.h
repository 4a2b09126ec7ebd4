#pragma once

#include <memory>
#include <string>

#include "engine/core/agent.h"
#include "engine/gfx/texture.h"

namespace kelsa {

namespace engine {
class Core;
template <class Service>
class WorkerService;
}  // namespace engine

/// Decodes one frame of a sequence, on any thread. Null, with an error line, for a bad file.
[[nodiscard]] engine::TexturePtr loadFrame(const engine::Core& core, const engine::TextureFileMetadata& file);

/// Takes the frame number, the channel and the texture, which is null when the file did not load.
using FrameReply = engine::Reply<int, int, engine::TexturePtr>;

/// The worker's side of the texture loader. It only decodes: a texture is uploaded when it is first drawn.
class textureloadservice {
 public:
  explicit textureloadservice(const engine::Core& core) : core_(core) {}

  void CreateTexture(const FrameReply& reply, int picoder, int channelindex, const std::string& path,
                     bool premul, bool keep) const;
  bool Wait() const { return true; }
  /// The service keeps nothing, so there is nothing to release.
  bool Clear() const { return true; }

 private:
  const engine::Core& core_;
};

/// The one worker that loads the frames of all players, in the order asked. It ends with this object.
class textureloader {
 public:
  explicit textureloader(engine::Core& core);
  ~textureloader();

  /// Starts the worker. Before this the operations below throw std::logic_error.
  void Initialize();

  void CreateTexture(const FrameReply& reply, int picoder, int channelindex, const std::string& path,
                     bool premul = false, bool keep = false);
  /// These two return once all earlier requests have been served.
  bool Wait();
  bool Clear();

  /// No sequence that is loaded from now on plays faster.
  double max_fps = 30;

 private:
  using Service = engine::WorkerService<textureloadservice>;

  [[nodiscard]] Service& service() const;

  engine::Core& core_;
  std::unique_ptr<Service> service_;
};

}  // namespace kelsa
