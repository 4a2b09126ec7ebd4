#pragma once

#include <optional>
#include <string>

namespace kelsa {

/// True on success; a failure carries its reason.
struct [[nodiscard]] Outcome {
  std::optional<std::string> error;

  explicit operator bool() const { return !error; }
};

}  // namespace kelsa
