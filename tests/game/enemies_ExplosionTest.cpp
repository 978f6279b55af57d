// Pooled explosions: the pool of three parked copies, borrowing and returning with the explosion's
// end, growth when every copy is out, the big explosions of explosive space objects, and the
// particle filler.
#include <vector>

#include "game/enemies/BigExplosionSpawner.h"
#include "game/enemies/ExplosionAnim.h"
#include "game/enemies/ExplosionAnimDelay.h"
#include "game/enemies/ParticleExploder.h"
#include "game/enemies/PassiveShip.h"
#include "enemies_TestScene.h"

using enemies_test::kFrame;

namespace {

// Members initialise in declaration order, so spawnerObject already exists when the constructor
// body puts the spawner on it. The template's delay of 0.5 s equals two frames of 0.25 s, which is
// why the tests count two steps until an explosion ends. A test that uses the spawner switches its
// object on itself.
struct ExplosionTest : enemies_test::EnemyScene {
  ExplosionTest() {
    boom = Make("Boom")->AddComponent<game::ExplosionAnimDelay>();
    boom->deactivationDelay = 0.5f;
    spawner = spawnerObject->AddComponent<game::BigExplosionSpawner>();
    spawner->explosionTemplate = boom;
  }
  // Dereferences the spawner's pool, so it may be called only once the pool exists: after the
  // first frame, or after a first request for an explosion.
  const game::ObjectPool<game::ExplosionAnim>& Pool() { return *spawner->Pool(); }
  int Borrowed() {
    int n = 0;
    for (const auto& e : Pool().PooledObjects()) n += e.IsBorrowed();
    return n;
  }
  // The index is the place in the pool's own list. Tests use it to predict which copy a request
  // gets, since the first free entry is lent first.
  game::ExplosionAnim* Copy(size_t i) { return Pool().PooledObjects()[i].InstancedObject(); }

  game::ExplosionAnimDelay* boom = nullptr;
  engine::GameObject* spawnerObject = Make("Explosions");
  game::BigExplosionSpawner* spawner = nullptr;
};

}  // namespace

TEST_F(ExplosionTest, ThePoolHoldsThreeParkedCopiesFromStart) {
  spawnerObject->SetActive(true);
  // Switching the object on does not build the pool; the first frame does.
  EXPECT_EQ(spawner->Pool(), nullptr);
  rt.Step(kFrame);
  ASSERT_NE(spawner->Pool(), nullptr);
  ASSERT_EQ(Pool().PooledObjects().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Copy(i)->gameObject().Parent(), spawnerObject);
    EXPECT_FALSE(Copy(i)->gameObject().ActiveSelf());
    // The template itself is not lent out, so an explosion never uses up the object that further
    // copies are made from.
    EXPECT_NE(Copy(i), boom);
  }
}

TEST_F(ExplosionTest, AnExplosionIsPlacedActiveAndReturnsWhenItsDelayRunsOut) {
  spawnerObject->SetActive(true);
  rt.Step(kFrame);
  spawner->AddExplosionAtPosition({2, 3, 0});
  // Nothing is borrowed yet, so the first request takes entry 0.
  game::ExplosionAnim* e = Copy(0);
  EXPECT_TRUE(e->gameObject().ActiveInHierarchy());
  EXPECT_EQ(e->transform().Position(), (engine::Vec3{2, 3, 0}));
  EXPECT_EQ(e->explosionSpawner.Get(), spawner);
  EXPECT_EQ(Borrowed(), 1);

  // Only 0.25 s of the 0.5 s delay has passed after this frame, so the copy must still be out.
  rt.Step(kFrame);
  EXPECT_EQ(Borrowed(), 1);
  rt.Step(kFrame);  // 0.5 s after placing
  EXPECT_EQ(Borrowed(), 0);
  EXPECT_FALSE(e->gameObject().ActiveSelf());
  EXPECT_EQ(e->gameObject().Parent(), spawnerObject);
}

TEST_F(ExplosionTest, FourExplosionsAtOnceGrowThePoolAndAReturnedCopyIsReusedFirst) {
  spawnerObject->SetActive(true);
  rt.Step(kFrame);
  // Three requests empty the pool and the fourth makes it grow by one. The x values 0 to 3 tell
  // afterwards which copy served which request.
  for (int i = 0; i < 4; ++i) spawner->AddExplosionAtPosition({static_cast<float>(i), 0, 0});
  ASSERT_EQ(Pool().PooledObjects().size(), 4u);
  EXPECT_EQ(Borrowed(), 4);
  EXPECT_FLOAT_EQ(Copy(3)->transform().Position().x, 3);

  // The second one ends early through its animation's end event.
  Copy(1)->AnimationEnded();
  EXPECT_EQ(Borrowed(), 3);
  // Entry 1 is the only free one, so this request must take it: the size stays at 4 and that
  // copy's x goes from 1 to 9.
  spawner->AddExplosionAtPosition({9, 9, 0});
  EXPECT_EQ(Pool().PooledObjects().size(), 4u);
  EXPECT_FLOAT_EQ(Copy(1)->transform().Position().x, 9);

  // No frame has run since the first placement, so the reused copy's new delay ends together with
  // the other three, after 2 × 0.25 s.
  rt.StepFrames(2, kFrame);
  EXPECT_EQ(Borrowed(), 0) << "every copy ends 0.5 s after it was placed";
}

TEST_F(ExplosionTest, AnExplosionAskedForBeforeTheSpawnerStartsStillPlays) {
  spawnerObject->SetActive(true);
  // No frame has run, so this request has to build the pool itself.
  spawner->AddExplosionAtPosition({1, 1, 0});
  ASSERT_NE(spawner->Pool(), nullptr);
  EXPECT_EQ(Borrowed(), 1);
  rt.Step(kFrame);
  EXPECT_EQ(Pool().PooledObjects().size(), 3u) << "the start does not make a second pool";
}

TEST_F(ExplosionTest, ExplosiveSpaceObjectsGetABigExplosionOnlyWhileTheSpawnerListens) {
  spawnerObject->SetActive(true);
  rt.Step(kFrame);
  struct Case {
    bool explosive;
    bool spawnerActive;
    int explosions;
  };
  // The case with the spawner off comes after its pool was built, so Borrowed() still has a pool
  // to count although nothing is listening.
  for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "explosive " << c.explosive << ", spawner active " << c.spawnerActive);
    spawnerObject->SetActive(c.spawnerActive);
    engine::GameObject* o = Make("Ship");
    o->transform().SetPosition({4, 5, 0});
    auto* ship = o->AddComponent<game::PassiveShip>();
    ship->isExplosive = c.explosive;
    o->SetActive(true);
    ship->Destroy();
    EXPECT_EQ(Borrowed(), c.explosions);
    if (c.explosions) {
      EXPECT_EQ(Copy(0)->transform().Position(), (engine::Vec3{4, 5, 0}));
    }
    // Two frames use up the 0.5 s delay, so each case starts with nothing borrowed and entry 0
    // next in line.
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(Borrowed(), 0);
  }
}

TEST_F(ExplosionTest, AnExplosionPlacedWithoutSpawnerSwitchesItselfOff) {
  engine::GameObject* o = Make("Loose");
  auto* e = o->AddComponent<game::ExplosionAnimDelay>();
  e->deactivationDelay = 0.25f;
  // With a null spawner there is no pool to go back to, so the end of the delay has to switch the
  // object off. The 0.25 s delay is exactly one frame.
  e->Activate(nullptr, {0, 0, 0});
  EXPECT_TRUE(o->ActiveSelf());
  rt.Step(kFrame);
  EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(ExplosionTest, AParticleExploderMakesFifteenParticlesOnce) {
  engine::GameObject* particle = Make("Spark");
  engine::GameObject* effect = Make("Effect");
  auto* exploder = effect->AddComponent<game::ParticleExploder>();
  exploder->particleTemplate = particle;
  effect->SetActive(true);
  rt.Step(kFrame);
  EXPECT_EQ(effect->ChildCount(), 15u);
  EXPECT_EQ(effect->Child(0)->Name(), "Spark");
  // Switching off and on again must not fill the effect a second time, which would give 30
  // children.
  effect->SetActive(false);
  effect->SetActive(true);
  rt.Step(kFrame);
  EXPECT_EQ(effect->ChildCount(), 15u);
}
