#pragma once

#include <stdexcept>

namespace kelsa::arbor {

/// A tree description that its author has to mend.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kelsa::arbor
