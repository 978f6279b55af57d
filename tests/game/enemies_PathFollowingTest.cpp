// Both path-following systems: transforms carried along a Bezier path under each end mode, the
// group drift, and the waypoint follower's node order, node switching, turning and flying on past
// the last node.
#include <string>
#include <vector>

#include "engine/paths/BezierPath.h"
#include "game/enemies/FollowPathController.h"
#include "game/enemies/Path.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollowingEnemyGroup.h"
#include "game/enemies/PathNode.h"
#include "enemies_TestScene.h"

using enemies_test::kFrame;

namespace {

struct EndCase {
  engine::EndOfPathInstruction end;
  float x;         // where a follower 12 units along a 10-unit line ends up
  float rotation;  // its local rotation: -90 faces along +x, 90 back along -x
};

// Joins the shared scene with a parameter, so the same route runs once for each end mode.
class FollowPathEndTest : public enemies_test::EnemyScene, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(FollowPathEndTest, FollowersArePlacedAtTheirDistanceUnderTheEndMode) {
  const EndCase c = GetParam();
  engine::GameObject* root = Make("Route");
  root->transform().SetPosition({0, 5, 0});  // the path is written in the controller's space
  engine::GameObject* ship = Make("Ship");
  ship->SetActive(true);
  auto* controller = root->AddComponent<game::FollowPathController>();
  controller->pathCreator = engine::BezierPath::FromAnchors({{0, 0}, {10, 0}}, false);
  controller->endOfPathInstruction = c.end;
  game::PathFollowerObject follower;
  follower.transformToFollowPath = &ship->transform();
  // Starting at the very end of the 10-unit line means that the first movement already goes past
  // it, so every mode has to apply its rule.
  follower.initialDistanceOffset = 10;
  follower.speed = 4;
  controller->pathFollowers.push_back(follower);
  root->SetActive(true);

  rt.Step(kFrame);  // 10 + 0.25 × 4 = 11
  rt.Step(kFrame);  // 12
  // The travelled distance is kept as it is, without wrapping or clamping. The end mode only
  // decides where on the path that distance is placed.
  EXPECT_NEAR(controller->pathFollowers[0].distanceTraveled, 12, 1e-4f);
  EXPECT_NEAR(ship->transform().Position().x, c.x, 1e-2f);
  EXPECT_NEAR(ship->transform().Position().y, 5, 1e-3f);
  // Compares through the smallest difference, so -90 and 270 count as the same facing.
  EXPECT_NEAR(engine::math::DeltaAngle(ship->transform().LocalRotation(), c.rotation), 0, 1e-2f);
}

// At 12 units on a line of 10, Loop starts again and stands at 12 - 10 = 2. Reverse has come back
// 2 from the end to 8 and faces the other way. Stop stays at 10 and keeps its facing.
INSTANTIATE_TEST_SUITE_P(Modes, FollowPathEndTest,
                         ::testing::Values(EndCase{engine::EndOfPathInstruction::Loop, 2, -90},
                                           EndCase{engine::EndOfPathInstruction::Reverse, 8, 90},
                                           EndCase{engine::EndOfPathInstruction::Stop, 10, -90}));

namespace {
struct PathScene : enemies_test::EnemyScene {};
}  // namespace

TEST_F(PathScene, FollowersAdvanceInOrderAndKeepTheirRotationWhenNotRotating) {
  engine::GameObject* root = Make("Route");
  auto* controller = root->AddComponent<game::FollowPathController>();
  controller->pathCreator = engine::BezierPath::FromAnchors({{0, 0}, {0, 10}}, false);
  controller->rotateAlongPath = false;
  std::vector<engine::GameObject*> ships;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* ship = Make("Ship");
    // An angle the vertical path would not produce, so any turning along it would show.
    ship->transform().SetLocalRotation(30);
    ship->SetActive(true);
    ships.push_back(ship);
    game::PathFollowerObject f;
    f.transformToFollowPath = &ship->transform();
    // The offsets 0, 1 and 2 plus 1 unit travelled in four frames give y = 1, 2 and 3.
    f.initialDistanceOffset = static_cast<float>(i);
    f.speed = 1;
    controller->pathFollowers.push_back(f);
  }
  controller->pathFollowers.push_back({});  // an empty slot is skipped
  root->SetActive(true);
  rt.StepFrames(4, kFrame);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(ships[static_cast<size_t>(i)]->transform().Position().y, i + 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ships[static_cast<size_t>(i)]->transform().LocalRotation(), 30);
  }
}

TEST_F(PathScene, AGroupDriftsDownWithEverythingUnderIt) {
  engine::GameObject* group = Make("Group");
  group->transform().SetPosition({1, 8, 0});
  // Four frames make one second, so a speed of 2 takes the group from y = 8 to 6. The member has
  // no movement of its own and comes down only through its parent.
  group->AddComponent<game::PathFollowingEnemyGroup>()->flightSpeed = 2;
  engine::GameObject* member = Make("Member", group);
  member->transform().SetLocalPosition({1, 0, 0});
  member->SetActive(true);
  group->SetActive(true);
  rt.StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(group->transform().Position().y, 6);
  EXPECT_FLOAT_EQ(group->transform().Position().x, 1);
  EXPECT_FLOAT_EQ(member->transform().Position().y, 6);
}

namespace {

// The path component is created from pathObject, so the order of these two members matters. Tests
// add their nodes first and switch the path on afterwards, so that the nodes are there when it
// starts.
struct WaypointTest : enemies_test::EnemyScene {
  engine::GameObject* Node(const std::string& name, engine::Vec2 at, engine::GameObject* parent) {
    engine::GameObject* n = Make(name, parent);
    n->transform().SetLocalPosition(at);
    n->AddComponent<game::PathNode>();
    n->SetActive(true);
    return n;
  }
  // Returns the follower switched off, so a test can still change its path or facing before it
  // starts.
  game::PathFollower* Follower(float speed, float turnSpeed) {
    engine::GameObject* o = Make("Follower");
    auto* f = o->AddComponent<game::PathFollower>();
    f->path = path;
    f->speed = speed;
    f->turnSpeed = turnSpeed;
    return f;
  }
  engine::GameObject* pathObject = Make("Path");
  game::Path* path = pathObject->AddComponent<game::Path>();
};

}  // namespace

// A child comes before its parent's next sibling, which puts A1 between A and B. B counts although
// it is off, and the object without a PathNode is not listed itself but its child C is.
TEST_F(WaypointTest, NodesAreGatheredDepthFirstInHierarchyOrderInactiveOnesIncluded) {
  engine::GameObject* a = Node("A", {0, 1}, pathObject);
  engine::GameObject* a1 = Node("A1", {0, 2}, a);
  engine::GameObject* b = Node("B", {0, 3}, pathObject);
  b->SetActive(false);
  engine::GameObject* loose = Make("NotANode", pathObject);
  engine::GameObject* c = Node("C", {0, 4}, loose);
  pathObject->SetActive(true);

  ASSERT_EQ(path->NodeCount(), 4);
  EXPECT_EQ(path->GetNodeAt(0), &a->transform());
  EXPECT_EQ(path->GetNodeAt(1), &a1->transform());
  EXPECT_EQ(path->GetNodeAt(2), &b->transform());
  EXPECT_EQ(path->GetNodeAt(3), &c->transform());
  // An index outside the list on either side gives null. The follower ends up with the same null
  // node once it has passed the last one.
  EXPECT_EQ(path->GetNodeAt(4), nullptr);
  EXPECT_EQ(path->GetNodeAt(-1), nullptr);
}

TEST_F(WaypointTest, TheFollowerSwitchesNodesWithinReachAndRestartsItsTurnFromItsFacing) {
  Node("N0", {0, 2.05f}, pathObject);
  Node("N1", {2, 2.05f}, pathObject);
  pathObject->SetActive(true);
  game::PathFollower* f = Follower(2, 1);
  // Capturing must begin before activation, because choosing the first node already logs a line.
  engine::LogCapture log;
  f->gameObject().SetActive(true);

  constexpr float dt = 0.05f;  // 0.1 units a frame
  rt.StepFrames(18, dt);       // 1.8 up: 0.25 from N0, still heading for it
  EXPECT_EQ(f->currentNodeIndex, 0);
  EXPECT_NEAR(f->transform().LocalRotation(), 0, 1e-3f) << "aimed straight at N0 all along";
  rt.Step(dt);  // 1.9 up: within 0.2 of N0
  EXPECT_EQ(f->currentNodeIndex, 1);
  EXPECT_EQ(f->currentNode.Get(), path->GetNodeAt(1));
  // The turn toward N1 starts from the facing at the moment of the switch, here straight up, and
  // not from the direction of the new node.
  EXPECT_NEAR(f->startLookAtTarget.x, 0, 1e-4f);
  EXPECT_NEAR(f->startLookAtTarget.y, 1, 1e-4f);
  EXPECT_NEAR(f->currentLerpTime, dt, 1e-6f) << "the new turn starts in the frame of the switch";
  EXPECT_LT(f->transform().LocalRotation(), 0) << "it begins to turn right toward N1";

  rt.StepFrames(41, dt);
  EXPECT_EQ(f->currentNodeIndex, 2);
  EXPECT_EQ(f->currentNode.Get(), nullptr);
  int switches = 0;
  for (const auto& line : log.Lines()) switches += line.level == engine::LogLevel::Warning && line.text == "Setting next node";
  // The three switches are to N0, to N1 and then to no node, when the index reaches 2.
  EXPECT_EQ(switches, 3);

  // Past the last node it flies straight on along its last facing.
  const float rotation = f->transform().LocalRotation();
  const engine::Vec2 facing = f->transform().Up();
  const engine::Vec3 before = f->transform().LocalPosition();
  rt.StepFrames(10, dt);
  EXPECT_FLOAT_EQ(f->transform().LocalRotation(), rotation);
  const engine::Vec3 after = f->transform().LocalPosition();
  // Ten frames of 0.05 s at speed 2 cover exactly 1 unit, so the distance moved can be compared
  // directly with the facing, a vector of length 1.
  EXPECT_NEAR(after.x - before.x, facing.x, 1e-3f);
  EXPECT_NEAR(after.y - before.y, facing.y, 1e-3f);
}

// Without turning it goes straight up: 60 frames of 0.05 s at speed 2 make 6 units. It comes
// within reach of N0 at y = 2.05 and switches to N1, but N1 lies 2 units to the side, far beyond
// the reach of 0.2, so the index stays at 1.
TEST_F(WaypointTest, WithNoTurnSpeedTheFollowerNeverTurns) {
  Node("N0", {0, 2.05f}, pathObject);
  Node("N1", {2, 2.05f}, pathObject);
  pathObject->SetActive(true);
  game::PathFollower* f = Follower(2, 0);
  f->gameObject().SetActive(true);
  rt.StepFrames(60, 0.05f);
  EXPECT_EQ(f->currentNodeIndex, 1) << "it passes N0 and heads nowhere near N1";
  EXPECT_FLOAT_EQ(f->transform().LocalRotation(), 0);
  EXPECT_NEAR(f->transform().LocalPosition().y, 6, 1e-3f);
}

TEST_F(WaypointTest, AFollowerWithoutPathOrNodesFliesStraight) {
  pathObject->SetActive(true);
  game::PathFollower* f = Follower(1, 1);
  // A rotation of -90 makes up point along +x, so flying straight shows as x = 1 after one second.
  f->transform().SetRotation(-90);
  f->gameObject().SetActive(true);
  rt.StepFrames(4, kFrame);
  EXPECT_EQ(f->currentNode.Get(), nullptr);
  EXPECT_NEAR(f->transform().Position().x, 1, 1e-4f);

  game::PathFollower* lost = Follower(1, 1);
  // Here the path itself is missing, where the follower above had one without nodes. Both must
  // keep flying along their facing, and this one still faces up.
  lost->path = nullptr;
  lost->gameObject().SetActive(true);
  rt.StepFrames(4, kFrame);
  EXPECT_NEAR(lost->transform().Position().y, 1, 1e-4f);
}
