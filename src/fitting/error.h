#pragma once

#include <stdexcept>

namespace kelsa::fitting {

/// Every failure of the toolkit, in release builds too: shapes that do not fit, an index out of range, a
/// derivative that is not offered, a bad file.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kelsa::fitting
