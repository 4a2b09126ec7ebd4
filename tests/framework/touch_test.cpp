/*
 * Sends presses, moves and releases through BaseTouchEvent and records which listeners answer. A
 * listener is bound to a rectangle around a node and entered in the list for one touch type; the
 * layers first decide between the lists, then between the listeners within one. The callbacks
 * write to heard and drag, which the tests compare.
 */
#include <gmock/gmock.h>

#include "framework/nodes/trans_node.h"
#include "framework/sprites/base_touch_class.h"
#include "framework/sprites/base_touch_event.h"
#include "framework/sprites/bind_rect_node.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using enum engine::TouchType;
using testing::ElementsAre;

struct TouchTest : testing::Test {
  TouchTest() {
    world.engine.SetResolution({256, 128});
    node.SetLocalPosition(60, 0, 0);
  }

  /// Covers x from 54 to 74 and y from -10 to 10, and notes its number for a press and a move.
  std::shared_ptr<BaseTouchClass> listen(engine::TouchType type, int layer, int number) {
    auto listener = std::make_shared<BaseTouchClass>();
    listener->bindrectnode(std::make_shared<BindRectNode>(node, Vec2(20), Vec2(4, 0)));
    listener->setLayer(layer);
    listener->setPressCallBack(
        [this](auto&, const std::any& args) { heard.push_back(std::any_cast<int>(args)); }, number);
    listener->setMoveCallBack([this, number](auto&, Vec2 start, Vec2 point, auto&) {
      heard.push_back(number);
      drag = point - start;
    });
    // The test must hold on to the returned pointer: once the last one is reset, the listener no
    // longer takes part.
    events.AddListenEvent(type, listener);
    return listener;
  }

  // Turns pixels from the centre into the range -1 to 1 by half the resolution. The default x of
  // 72 hits only because of the offset of 4; without it the rectangle would end at 70.
  void touch(engine::TouchType type, Vec2 pixel = {72, 0}) {
    events.OnTouch({{{type, pixel / Vec2(128, 64)}}});
  }

  test::World world;
  dorviknode::TransNode node{world.context};
  // Refers into world, which must therefore be declared first.
  BaseTouchEvent& events = world.context.g_touchEventManage_interface;
  std::vector<int> heard;
  Vec2 drag{};
};

TEST_F(TouchTest, APressGoesToTheOneListThatIsOnTop) {
  enum Taker { Nobody, Press, Move, Release };
  // Only a list whose layer is strictly above both others takes the press. With 5, 3, 3 that is
  // the press list; with 5, 5, 1 two tie at the top and nobody is told.
  const struct {
    int press, move, release;
    Taker taker;
  } cases[] = {{0, 0, -1, Nobody}, {5, 3, 0, Press},  {3, 5, 3, Move},   {1, 1, 2, Release},
               {5, 5, 1, Nobody},  {1, 5, 5, Nobody}, {5, 1, 5, Nobody}, {5, 3, 3, Press}};
  for (const auto& [press, move, release, taker] : cases) {
    const std::array listeners{listen(TT_PRESS, press, 1), listen(TT_MOVE, move, 2),
                               listen(TT_RELEASE, release, 3)};
    heard.clear();
    touch(TT_PRESS);
    // All three listeners have a press callback, but only the one in the press list may run it;
    // the other two show by their press state that they were taken.
    EXPECT_EQ((std::array{!heard.empty(), listeners[1]->getPressStat(), listeners[2]->getPressStat()}),
              (std::array{taker == Press, taker == Move, taker == Release}))
        << press << ' ' << move << ' ' << release;
    touch(TT_RELEASE);
    for (const auto& listener : listeners) EXPECT_FALSE(listener->getPressStat());
  }
}

TEST_F(TouchTest, WithinALayerTheFirstTouchableListenerWins) {
  auto first = listen(TT_PRESS, 5, 1);
  const auto second = listen(TT_PRESS, 5, 2);
  const auto third = listen(TT_PRESS, 5, 3);
  const auto hidden = listen(TT_PRESS, 9, 4);
  // Layer 9 would win, but this check reports the listener as not shown, so the touch passes to
  // layer 5.
  hidden->checkShowFunction = [](const std::any& shown) { return std::any_cast<bool>(shown); };
  hidden->checkShowFunctionArgs = false;
  touch(TT_PRESS, {52, 0});
  touch(TT_PRESS);
  first.reset();
  touch(TT_PRESS);
  events.RemoveListenEvent(TT_PRESS, second);
  touch(TT_PRESS);
  events.Initialize();
  touch(TT_PRESS);
  EXPECT_THAT(heard, ElementsAre(1, 2, 3));
}

TEST_F(TouchTest, ADragGoesOnOutsideTheRectangleUntilTheRelease) {
  const auto listener = listen(TT_MOVE, 1, 7);
  listener->touchMoveCallBack({72, 0});
  touch(TT_MOVE);
  touch(TT_PRESS);
  // The drag is measured from the press at (72, 0): (-28, 40) - (72, 0) = (-100, 40). The moves
  // before the press and after the release add nothing to heard.
  touch(TT_MOVE, {-28, 40});
  touch(TT_RELEASE);
  touch(TT_MOVE);
  EXPECT_THAT(heard, ElementsAre(7));
  EXPECT_EQ(drag, Vec2(-100, 40));
}

}  // namespace
}  // namespace kelsa
