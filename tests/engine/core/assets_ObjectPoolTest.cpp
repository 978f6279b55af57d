// The game's object pool (header-only over the engine, so it is tested with the engine): borrowing
// in creation order, growth without limit, parking under the parent at the same world position,
// inactive hand-outs, returning twice, and objects it never handed out.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/utils/ObjectPool.h"

namespace {

// speed is described and so reaches the copies; enables is not, and only counts OnEnable calls on
// the object it belongs to.
class PoolBullet : public engine::Component {
public:
  float speed = 1;
  int enables = 0;
  void OnEnable() override { enables++; }
  static void Describe(engine::TypeBuilder<PoolBullet>& t) { t.Field("speed", &PoolBullet::speed); }
};

struct ObjectPoolTest : ::testing::Test {
  void SetUp() override {
    // Runs again for each test against the process-wide registry, so registering the same type
    // repeatedly has to be harmless.
    engine::ComponentRegistry::Default().Register<PoolBullet>("PoolBullet");
    tmpl = scene->CreateObject("Bullet")->AddComponent<PoolBullet>();
    tmpl->speed = 7;
    spawner = scene->CreateObject("Spawner");
    // Moved away from the origin so that local and world positions of a parked copy differ.
    spawner->transform().SetLocalPosition({10, 0, 0});
  }
  engine::Runtime rt;
  // Uses rt, so it must be declared after it. Being a raw pointer, it is valid only as long as the
  // runtime keeps the scene.
  engine::Scene* scene = rt.Scenes().CreateScene("Game");
  PoolBullet* tmpl = nullptr;
  engine::GameObject* spawner = nullptr;
};

}  // namespace

// An initial size of 0 is allowed: nothing is made up front, and the first borrow takes the growth
// path.
TEST_F(ObjectPoolTest, APoolWithNoCopiesMakesItsFirstOnTheFirstBorrow) {
  game::ObjectPool<PoolBullet> pool(tmpl, &spawner->transform(), 0);
  EXPECT_TRUE(pool.PooledObjects().empty());
  PoolBullet* b = pool.BorrowObject();
  ASSERT_NE(b, nullptr);
  // The template is only the source of copies and is never handed out itself; its speed of 7
  // arrives in the copy.
  EXPECT_NE(b, tmpl);
  EXPECT_FLOAT_EQ(b->speed, 7);
  ASSERT_EQ(pool.PooledObjects().size(), 1u);
  EXPECT_TRUE(pool.PooledObjects()[0].IsBorrowed());
  EXPECT_EQ(b->gameObject().Parent(), spawner);
  EXPECT_EQ(b->gameObject().Name(), "Bullet");
}

TEST_F(ObjectPoolTest, BorrowingWalksInCreationOrderAndGrowsWithoutLimit) {
  Brenvik::ObjectPool::ObjectPool<PoolBullet> pool(tmpl, &spawner->transform(), 3);
  ASSERT_EQ(pool.PooledObjects().size(), 3u);
  PoolBullet* first = pool.BorrowObject();
  PoolBullet* second = pool.BorrowObject();
  PoolBullet* third = pool.BorrowObject();
  EXPECT_EQ(first, pool.PooledObjects()[0].InstancedObject());
  EXPECT_EQ(second, pool.PooledObjects()[1].InstancedObject());
  EXPECT_EQ(third, pool.PooledObjects()[2].InstancedObject());
  EXPECT_EQ(pool.PooledObjects().size(), 3u);

  // With first and third still out, the middle copy is the only free one, so the next borrow has
  // to come back to it before the pool may grow.
  pool.ReturnObject(second);
  EXPECT_EQ(pool.BorrowObject(), second) << "the returned copy, not a new one";
  EXPECT_EQ(pool.PooledObjects().size(), 3u);

  PoolBullet* fourth = pool.BorrowObject();
  EXPECT_EQ(pool.PooledObjects().size(), 4u);
  // A set drops duplicates, so a size of 4 proves that no copy was handed out twice.
  std::set<PoolBullet*> distinct{first, second, third, fourth};
  EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(ObjectPoolTest, ABorrowedCopyStaysInactiveAndParkedUntilItsCallerActivatesIt) {
  game::ObjectPool<PoolBullet> pool(tmpl, &spawner->transform(), 2);
  PoolBullet* b = pool.BorrowObject();
  EXPECT_FALSE(b->gameObject().ActiveSelf());
  EXPECT_FALSE(b->IsActiveAndEnabled());
  EXPECT_EQ(b->gameObject().Parent(), spawner);
  // Compared as a difference, so the test does not depend on how often the copy was enabled while
  // it was being made.
  const int enablesBefore = b->enables;

  // The caller's part after borrowing: detach, place, then activate. Activating last means
  // OnEnable already sees the final position.
  b->transform().SetParent(nullptr);
  b->transform().SetPosition({3, 4, 0});
  b->gameObject().SetActive(true);
  EXPECT_TRUE(b->IsActiveAndEnabled());
  EXPECT_EQ(b->enables, enablesBefore + 1);

  // Parking keeps the world position and deactivates.
  pool.ReturnObject(b);
  EXPECT_EQ(b->gameObject().Parent(), spawner);
  EXPECT_EQ(b->transform().Position(), engine::Vec3(3, 4, 0));
  // The spawner stands at x = 10, so keeping world x = 3 needs a local x of 3 - 10 = -7.
  EXPECT_EQ(b->transform().LocalPosition(), engine::Vec3(-7, 4, 0));
  EXPECT_FALSE(b->gameObject().ActiveSelf());
  EXPECT_FALSE(pool.PooledObjects()[0].IsBorrowed());
}

TEST_F(ObjectPoolTest, ReturningTwiceParksTwiceAndForeignObjectsAreLeftAlone) {
  game::ObjectPool<PoolBullet> pool(tmpl, &spawner->transform(), 2);
  PoolBullet* a = pool.BorrowObject();
  pool.ReturnObject(a);
  pool.ReturnObject(a);
  EXPECT_EQ(pool.PooledObjects().size(), 2u);
  EXPECT_FALSE(pool.PooledObjects()[0].IsBorrowed());
  EXPECT_EQ(pool.BorrowObject(), a);
  PoolBullet* b = pool.BorrowObject();
  // If the second return had made the copy available twice, this borrow would give a again while
  // its first borrower still holds it.
  EXPECT_NE(b, a) << "the copy returned twice is handed out once";
  EXPECT_EQ(pool.PooledObjects().size(), 2u);

  engine::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  // The template is a foreign object to the pool, even though the copies come from it. It gets a
  // warning and keeps its state, and the null return after it must not disturb the pool either.
  pool.ReturnObject(tmpl);
  pool.ReturnObject(nullptr);
  engine::Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains("Bullet was not handed out by this object pool; it is left as it is",
                           engine::LogLevel::Warning));
  EXPECT_TRUE(tmpl->gameObject().ActiveSelf());
  EXPECT_EQ(tmpl->gameObject().Parent(), nullptr);
  // Both copies were out before the two refused returns, and neither may have been freed by them.
  EXPECT_TRUE(pool.PooledObjects()[0].IsBorrowed());
  EXPECT_TRUE(pool.PooledObjects()[1].IsBorrowed());
}

// A null parent is a valid choice: the copy becomes a root object of the scene and is still handed
// out inactive.
TEST_F(ObjectPoolTest, WithoutAParentCopiesParkAtTheSceneRoot) {
  game::ObjectPool<PoolBullet> pool(tmpl, nullptr, 1);
  PoolBullet* b = pool.BorrowObject();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject().Parent(), nullptr);
  EXPECT_EQ(b->gameObject().GetScene(), scene);
  EXPECT_FALSE(b->gameObject().ActiveSelf());
}
