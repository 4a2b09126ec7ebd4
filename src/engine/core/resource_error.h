#pragma once

#include <stdexcept>

namespace kelsa::engine {

/// A resource that is missing or malformed. The message names the file.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kelsa::engine
