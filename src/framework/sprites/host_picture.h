#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/context.h"

namespace kelsa {

/// A picture that the host makes in the shared folder, and the wait for it. The wait ends with this object,
/// so a late answer does nothing.
class HostPicture {
 public:
  /// `key` lists all that decides the picture. Files outlive the run, so its form must not change.
  /// The picture is held on the context's shelf for as long as this object lives.
  HostPicture(Context& context, std::string_view folder, const std::vector<std::string>& key);
  ~HostPicture();
  HostPicture(const HostPicture&) = delete;
  HostPicture& operator=(const HostPicture&) = delete;

  /// The file as the host knows it, and as the engine does.
  [[nodiscard]] const std::string& dest() const { return dest_; }
  [[nodiscard]] std::string path() const { return "root:" + dest_; }

  [[nodiscard]] bool exists() const;

  /// Waits for the host to draw the picture; `on_ready` runs if it reports success. Gives the operation id to
  /// send the task with, or nothing when a task for the picture is on its way already. Whatever stands at
  /// "dest" then, as a picture that cannot be read, is removed, so that the host can write there.
  [[nodiscard]] std::optional<int> await(std::function<void()> on_ready);

 private:
  void clearDest() const;

  Context& context_;
  std::string dest_;
  std::shared_ptr<std::function<void()>> on_ready_;
};

}  // namespace kelsa
