// Segment casts and overlap queries.
#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class QueryFixture : public PhysicsFixture {
protected:
  // The box keeps its default size, which the expected numbers below take as 1 x 1. It gets no
  // rigidbody, so hits on it report a null one, and unlike Make it adds no recorder.
  Collider2D* Box(const std::string& name, Vec2 pos, int layer = 0, bool trigger = false) {
    GameObject* o = scene->CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(pos);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetIsTrigger(trigger);
    return c;
  }
  // Keeps the order of the hits, so comparing the names also checks the sorting.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> n;
    for (const RaycastHit2D& h : hits) n.push_back(h.collider->gameObject().Name());
    return n;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> n;
    for (const Collider2D* c : cs) n.push_back(c->gameObject().Name());
    return n;
  }
};

// The boxes are created out of distance order, so a result in creation order would fail.
TEST_F(QueryFixture, SegmentCastReportsEveryColliderNearestFirst) {
  Box("Six", {6, 0});
  Box("Two", {2, 0}, 0, true);
  Box("Hidden", {5, 0}, 3);
  // Spans y from -0.1 to 0.9, so the segment along y = 0 crosses it just above its lower edge,
  // while "Off", from 2.5 up, is missed.
  Box("Four", {4, 0.4f});
  Box("Off", {4, 3});
  // Clears bit 3, the layer of "Hidden".
  const int mask = ~(1 << 3);
  std::vector<RaycastHit2D> hits;
  EXPECT_EQ(world.SegmentCastAll({0, 0}, {10, 0}, mask, hits), 3);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Two", "Four", "Six"}));
  // The near face of "Two" is at 2 - 0.5 = 1.5, which is 0.15 of the 10 unit segment.
  EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-5f);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  // Without a mask, "Hidden" appears too: its near face at 4.5 lies between those of "Four" at 3.5
  // and "Six" at 5.5.
  EXPECT_EQ(Names(world.SegmentCastAll({0, 0}, {10, 0})), (std::vector<std::string>{"Two", "Four", "Hidden", "Six"}));
  EXPECT_EQ(Names(world.SegmentCastAll({10, 0}, {0, 0}, mask)), (std::vector<std::string>{"Six", "Four", "Two"}));

  // Starting inside a collider hits it at once, facing back along the segment.
  world.SegmentCastAll({2.2f, 0}, {10, 0}, mask, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].collider->gameObject().Name(), "Two");
  EXPECT_EQ(hits[0].fraction, 0.0f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);

  // "Two" is the trigger among the boxes, so it alone drops out of the masked result.
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(world.SegmentCastAll({0, 0}, {10, 0}, mask)), (std::vector<std::string>{"Four", "Six"}));
  // A segment without length or with a NaN end has no usable direction and gives an empty result.
  EXPECT_TRUE(world.SegmentCastAll({0, 0}, {0, 0}).empty());
  EXPECT_TRUE(world.SegmentCastAll({0, 0}, {NAN, 0}).empty());
}

TEST_F(QueryFixture, SegmentCastSeesBodiesWhereTheLastStepLeftThem) {
  GameObject* o = Make("Ship", {0, 1}, Body::Dynamic, false);
  o->GetComponent<Rigidbody2D>()->SetVelocity({0, -50});
  // The ship's circle reaches down to y = 0.5, above the segment. Setting a velocity moves nothing
  // until a step runs; then 50 units/s for 0.02 s brings it down by about one unit, onto the
  // segment.
  EXPECT_TRUE(world.SegmentCastAll({-3, 0}, {3, 0}).empty());
  Step();
  const auto hits = world.SegmentCastAll({-3, 0}, {3, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].rigidbody, o->GetComponent<Rigidbody2D>());
}

TEST_F(QueryFixture, CircleOverlapHonoursTheMaskAndReturnsColliderOrder) {
  Box("A", {0, 0}, 8);
  Box("B", {1.2f, 0}, 9);
  Box("C", {-1.2f, 0}, 8, true);
  Box("Far", {5, 0}, 8);
  // B and C have their near edges 0.7 from the centre, within the 0.8 radius, and the trigger C
  // counts as well. The result follows creation order here, not distance.
  EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.8f)), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.8f, 1 << 8)), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.8f, 1 << 9)), (std::vector<std::string>{"B"}));
  ASSERT_NE(world.OverlapCircle({1.2f, 0}, 0.1f, 1 << 8 | 1 << 9), nullptr);
  EXPECT_EQ(world.OverlapCircle({1.2f, 0}, 0.1f, 1 << 8 | 1 << 9)->gameObject().Name(), "B");
  // This circle covers x from 2 to 4, the gap between B's edge at 1.7 and Far's at 4.5.
  EXPECT_EQ(world.OverlapCircle({3, 0}, 1.0f), nullptr);
  EXPECT_EQ(world.OverlapCircle({0, 0}, 0.3f, 0), nullptr) << "an empty mask finds nothing";
  EXPECT_EQ(world.OverlapCircle({0, 0}, -1.0f), nullptr);
  ASSERT_NE(world.OverlapPoint({-1.2f, 0.3f}), nullptr);
  EXPECT_EQ(world.OverlapPoint({-1.2f, 0.3f})->gameObject().Name(), "C");
  // C is on layer 8, so a mask holding just bit 9 misses it.
  EXPECT_EQ(world.OverlapPoint({-1.2f, 0.3f}, 1 << 9), nullptr);
}

}  // namespace
}  // namespace physics_test
