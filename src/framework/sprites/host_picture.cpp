#include "framework/sprites/host_picture.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/entry.h"
#include "framework/utility.h"

namespace kelsa {

namespace fs = std::filesystem;

HostPicture::HostPicture(Context& context, std::string_view folder, const std::vector<std::string>& key)
    : context_(context) {
  const std::string text = fmt::format("{}", fmt::join(key, "-"));
  dest_ = fmt::format("{}/{}.png", folder, hash(text));
  context.log.debug_log("[app-task] key:%s file:%s", text, dest_);
  context.picture_shelf.hold(dest_);
}

HostPicture::~HostPicture() {
  context_.picture_shelf.release(dest_);
}

bool HostPicture::exists() const {
  const bool found = context_.core.files.isFileExist(path());
  context_.log.debug_log("[app-task] file:%s exists:%s", dest_, found);
  return found;
}

std::optional<int> HostPicture::await(std::function<void()> on_ready) {
  if (!context_.g_callbackhandle) throw std::logic_error("a host task needs an entry object");
  on_ready_ = std::make_shared<std::function<void()>>(std::move(on_ready));
  if (!context_.picture_shelf.await(dest_, on_ready_)) {
    context_.log.debug_log("[app-task] file:%s is on its way", dest_);
    return std::nullopt;
  }
  clearDest();
  return context_.g_callbackhandle->registerRenderCallback(
      [&context = context_, dest = dest_](bool success, std::string_view) {
        context.log.debug_log("[app-task] file:%s finished, success:%s", dest, success);
        const std::vector waited = context.picture_shelf.answered(dest);
        if (!success) return;
        // Also when nobody waits any more: the file is there all the same.
        context.picture_shelf.trim(context.core.files, dest);
        for (const PictureShelf::Ready& ready : waited) {
          if (const auto on_ready = ready.lock()) (*on_ready)();
        }
      });
}

void HostPicture::clearDest() const {
  const auto file = context_.core.files.PathAssembly(path());
  std::error_code error;
  // Not into a folder: an empty one goes, but what another program keeps in one stays.
  if (file && fs::remove(*file, error)) context_.log.debug_log("[app-task] file:%s removed", dest_);
}

}  // namespace kelsa
