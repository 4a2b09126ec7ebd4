#pragma once

#include <gmock/gmock.h>

#include "tests/ludo/view/view_harness.h"

namespace kelsa::ludo {

using Events = test::ViewHarness::Events;

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "at " << arg.x << ", " << arg.y;
  return glm::distance(arg, Vec2(x, y)) < 1e-3F;
}

/// A table at the design width, where board space is design pixels. No test may leave an error in the log.
class ViewTest : public testing::Test, protected test::ViewHarness {
 protected:
  explicit ViewTest(int height = 1700) { open({750, height}); }
  ~ViewTest() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }
};

}  // namespace kelsa::ludo
