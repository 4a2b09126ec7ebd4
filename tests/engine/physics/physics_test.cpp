/*
 * Runs bodies, joints and scene nodes together in a test world and compares where the nodes end
 * up. A test attaches a body to a node, moves nodes or switches simulation, then calls runFrames,
 * which steps physics and brings the results back to the nodes. Sixty frames make one second of
 * falling under 9.8, and most expected heights follow from that. Positions are compared with
 * tolerances wherever the simulation produced them.
 */
#include <gmock/gmock.h>

#include "framework/nodes/quad_node.h"
#include "tests/support/world.h"

namespace kelsa::engine {
namespace {

using dorviknode::QuadNode;
using dorviknode::TransNode;
using enum ShapeType;

constexpr char kMaterial[] = "comm:documents/material/sprite.material";

// The ball refers to the world's context, so the world is declared first and destroyed last.
struct PhysicsTest : testing::Test {
  /// A mesh whose box has the half extent (1, 3, 2).
  static void makeWedge(dorviknode::RenderNode& node) {
    VertexStream vertices;
    vertices.SetVertexType(ShaderEntity::ATTRIBUTE_POSITION, 3);
    for (const Vec3 point : {Vec3(-1, -3, -2), Vec3(1, -3, -2), Vec3(0, -3, 2), Vec3(0, 3, 0)}) {
      vertices.PushVertexData(ShaderEntity::ATTRIBUTE_POSITION, point);
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(node.CreateResource(kMaterial, RenderMode::RM_TRIANGLES, vertices,
                                    IndicesStream{0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3}));
  }

  test::World world;
  TransNode ball{world.context};
};

// The wedge reaches 3 below its origin, which at a scale of 0.1 is 0.3. Box and mesh therefore
// rest at -1 + 0.3 = -0.7, and so does the sphere, whose radius is the largest half extent. The
// scales are set after the bodies are made, so the shapes must follow later scaling. The floor has
// mass 0 and must not move.
TEST_F(PhysicsTest, EachShapeComesToRestOnAFloorAtItsScaledSize) {
  for (const auto& [shape, floor_shape] :
       {std::pair{CST_BOX, CST_BOX}, {CST_SPHERE, CST_MESH}, {CST_MESH, CST_BOX}}) {
    QuadNode floor(world.context);
    EXPECT_TRUE(floor.CreateResource(kMaterial, false, true));
    floor.RigidBodyComponent(floor_shape, 0);
    floor.SetLocalScale(Vec3(5));
    floor.SetLocalPosition(0, -1, 0);
    dorviknode::RenderNode body(world.context);
    makeWedge(body);
    body.RigidBodyComponent(shape, 1);
    body.SetLocalScale(Vec3(0.1F));
    body.SetLocalPosition(0, -0.65F, 0);  // From higher up it would topple.
    world.runFrames(120);
    EXPECT_NEAR(body.GetWorldPosition().y, -0.7, 0.01) << static_cast<int>(shape);
    EXPECT_EQ(floor.GetWorldPosition().y, -1);
  }
}

// The refused calls must leave the node without a body, or the sphere added afterwards would not
// be the first. Once it is there, the call with a box and mass 2 changes nothing. The radius 3 is
// the largest of the half extents (1, 3, 2). A mesh shape needs a mesh on the node, and a spring
// cannot join a node to itself.
TEST_F(PhysicsTest, ANodeKeepsItsFirstBodyAndASpringNeedsOne) {
  dorviknode::RenderNode node(world.context);
  EXPECT_THAT([&] { node.SpringJointComponent(ball); },
              testing::ThrowsMessage<std::logic_error>(testing::StrEq("sprint need rigid component")));
  EXPECT_THROW(node.RigidBodyComponent(CST_MESH, 1), std::invalid_argument);
  EXPECT_THROW(node.RigidBodyComponent(CST_BOX, -1), std::invalid_argument);
  makeWedge(node);
  node.RigidBodyComponent(CST_SPHERE, 1);
  node.RigidBodyComponent(CST_BOX, 2);
  EXPECT_EQ(std::get<SphereShape>(node.rigid->shape()).radius, 3);
  EXPECT_EQ(node.rigid->mass(), 1);
  EXPECT_THROW(node.SpringJointComponent(node), std::logic_error);
}

TEST_F(PhysicsTest, ABodyRidesOnItsParentUntilItIsLetGoAndThenFallsStraight) {
  TransNode head(world.context);
  head.AttachNode(ball);
  head.SetLocalScale(Vec3(2));
  ball.SetLocalPosition(0, 1, 0);
  ball.RigidBodyComponent(SphereShape{0.1F}, 1);
  ball.rigid->setSimulated(false);
  head.SetLocalPosition(3, 0, 0);
  world.runFrames(10);
  // With simulation off the ball is an ordinary child: 3 + 2 * 0 in x and 2 * 1 in y.
  EXPECT_EQ(ball.GetWorldPosition(), Vec3(3, 2, 0));

  ball.rigid->setSimulated(true);
  // The head moves and turns on while the ball falls, and none of that may reach the ball.
  for (int frame = 1; frame <= 60; ++frame) {
    world.runFrames(1);
    head.SetLocalPosition(3 + 0.1F * static_cast<float>(frame), 0, 0);
    head.SetLocalRotation(glm::angleAxis(0.02F * static_cast<float>(frame), Vec3(0, 0, 1)));
  }
  // The head moved once more after the last step. The paused frames must put the ball back where
  // its body is, without letting it fall further: one second of falling is 9.8 / 2 = 4.9.
  world.engine.timers.Pause();
  world.runFrames(30);
  EXPECT_LT(glm::distance(ball.GetWorldPosition(), Vec3(3, 2 - 4.9F, 0)), 0.05);

  world.engine.timers.Resume();
  // Placing the node by hand must also clear the speed. From rest one frame falls about 0.003, but
  // the 9.8 gained before would carry it some 0.16.
  ball.SetWorldPosition({0, 5, 0});
  world.runFrames(1);
  EXPECT_LT(glm::distance(ball.GetWorldPosition(), Vec3(0, 5, 0)), 0.005) << "put there at rest";
}

// If the parent's fall were added to the ball's own, the ball would end about twice as deep. Half
// a second gives a drop of about 1.2.
TEST_F(PhysicsTest, ABodyUnderAnotherFallsNoFasterThanIt) {
  TransNode parent(world.context);
  parent.AttachNode(ball);
  ball.RigidBodyComponent({}, 1);
  parent.RigidBodyComponent({}, 1);
  world.runFrames(30);
  EXPECT_LT(parent.GetWorldPosition().y, -1);
  EXPECT_NEAR(ball.GetWorldPosition().y, parent.GetWorldPosition().y, 1e-4);
}

// The lift has mass 0 and goes where its node is put. It ends at 1.0, and the ball's centre lies
// 0.1 of half height plus 0.1 of radius above that, at 1.2.
TEST_F(PhysicsTest, AFollowingBodyCarriesWhatLiesOnIt) {
  TransNode lift(world.context);
  lift.RigidBodyComponent(BoxShape{{1, 0.1F, 1}}, 0);
  ball.RigidBodyComponent(SphereShape{0.1F}, 1);
  ball.SetLocalPosition(0, 0.2F, 0);
  for (int frame = 0; frame <= 100; ++frame) {
    lift.SetLocalPosition(0, 0.01F * static_cast<float>(frame), 0);
    world.runFrames(1);
  }
  EXPECT_NEAR(ball.GetWorldPosition().y, 1.2, 0.01);
}

TEST_F(PhysicsTest, ASpringDrawsItsBodyAfterTheOtherNodeUntilThatGoes) {
  auto hook = std::make_unique<TransNode>(world.context);
  ball.RigidBodyComponent(SphereShape{0.1F}, 3);
  // The spring holds the point 1 above the ball's centre. With the ball at y = -1 that point
  // starts exactly on the hook, so there is no pull at first.
  ball.SpringJointComponent(*hook, {0, 1, 0});
  ball.SetLocalPosition(0, -1, 0);
  world.runFrames(1);
  hook->SetLocalPosition(0.3F, 0, 0);
  world.runFrames(2);
  EXPECT_LT(ball.GetWorldPosition().x, 0.1) << "it lags";
  world.runFrames(120);
  const Vec3 anchor = ball.GetWorldTransform() * Vec4(0, 1, 0, 1);
  // The anchor settles under the hook, sagging about 0.06 under the weight of the ball.
  EXPECT_LT(glm::distance(anchor, Vec3(0.3F, -0.06F, 0)), 0.03);
  EXPECT_GT(std::abs(ball.GetWorldRotation().z), 0.01) << "it swings";

  // The joint has to survive simulation being switched off and on, and then let go when its hook
  // is destroyed. One free second takes the ball from about -1 to below -5.
  ball.rigid->setSimulated(false);
  world.runFrames(2);
  ball.rigid->setSimulated(true);
  hook.reset();
  world.runFrames(60);
  EXPECT_LT(ball.GetWorldPosition().y, -5);
}

}  // namespace
}  // namespace kelsa::engine
