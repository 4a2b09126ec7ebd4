#pragma once

namespace kelsa::ludo {

/// Several lambdas as one visitor.
template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};

}  // namespace kelsa::ludo
