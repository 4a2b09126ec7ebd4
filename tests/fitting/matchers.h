/*
 * Matchers that compare tensors by shape and by the norm of their whole difference, and calls by a
 * part of the thrown Error's message.
 */
#pragma once

#include <string>

#include <gmock/gmock.h>

#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

MATCHER_P2(IsWithin, tolerance, expected, "is close to " + expected.text()) {
  return arg.shape() == expected.shape() && norm(arg - expected) <= tolerance;
}

inline auto IsNear(const Tensor& expected) {
  return IsWithin(1e-11, expected);
}

inline auto Fails(const std::string& text) {
  return testing::ThrowsMessage<Error>(testing::HasSubstr(text));
}

}  // namespace kelsa::fitting
