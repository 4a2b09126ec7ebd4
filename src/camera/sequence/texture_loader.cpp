/*
 * Has image files decoded on a worker and the textures sent back through a reply. The loader
 * passes each request to the service, which decodes with loadFrame. Initialize has to come first,
 * since the other operations go through service(), which throws without a worker.
 */
#include "camera/sequence/texture_loader.h"

#include <stdexcept>

#include "engine/core/resource_error.h"
#include "engine/core/worker.h"

namespace kelsa {

engine::TexturePtr loadFrame(const engine::Core& core, const engine::TextureFileMetadata& file) {
  try {
    return engine::TextureEntity::fromFile(core.files, file);
  } catch (const engine::ResourceError& error) {
    // Only a ResourceError turns into null; any other exception passes on to the caller.
    core.log.ERROR(error.what());
    return nullptr;
  }
}

void textureloadservice::CreateTexture(const FrameReply& reply, int picoder, int channelindex,
                                       const std::string& path, bool premul, bool keep) const {
  // The reply is sent for a bad file too, with null, so the requester learns that this load is
  // over.
  reply(picoder, channelindex,
        loadFrame(core_, {path, {engine::TextureWrap::TW_CLAMP_TO_BORDER}, premul, keep}));
}

textureloader::textureloader(engine::Core& core) : core_(core) {}
// Defined here because the unique_ptr needs the complete WorkerService, which the header only
// declares.
textureloader::~textureloader() = default;

void textureloader::Initialize() {
  // A second call keeps the running worker and its requests.
  if (!service_) service_ = std::make_unique<Service>(core_, core_);
}

void textureloader::CreateTexture(const FrameReply& reply, int picoder, int channelindex,
                                  const std::string& path, bool premul, bool keep) {
  service().send(&textureloadservice::CreateTexture, reply, picoder, channelindex, path, premul, keep);
}

bool textureloader::Wait() {
  return service().call(&textureloadservice::Wait);
}

bool textureloader::Clear() {
  return service().call(&textureloadservice::Clear);
}

textureloader::Service& textureloader::service() const {
  if (!service_) throw std::logic_error("the texture loader is used before its Initialize");
  return *service_;
}

}  // namespace kelsa
