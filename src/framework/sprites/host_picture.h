#pragma once

#include <functional>
#include <memory>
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

  /// The operation id to send the task with. `on_ready` runs if the host reports success.
  [[nodiscard]] int await(std::function<void()> on_ready);

 private:
  Context& context_;
  std::string dest_;
  std::shared_ptr<std::function<void()>> on_ready_;
};

}  // namespace kelsa
