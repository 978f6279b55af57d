// Coin motion: the scatter's random draws, the drift, the magnet's hold and pull, acceleration per
// physics step, and the collection pass. Frame and physics-step times are powers of two, so every
// position below is exact.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"

namespace {

using Brenvik::MagneticCoin::MagneticCoin;
using Brenvik::MagneticCoin::MagneticCoinsController;
using engine::Vec3;

// A power of two, so adding it up loses nothing to rounding: 16 frames make exactly 0.25 s, which
// the lifespan check relies on.
constexpr float kStep = 1.0f / 64.0f;  // s, the physics step of these tests

// A test changes coinTemplate->settings where it needs to, calls MakeController, then spawns coins
// and runs frames. The settings come first because the pool is filled from the template when the
// controller wakes, and Spawn needs the controller, which is null until then. The ship stands at
// height 3, so a coin spawned at (0, 1.25) starts 1.75 away from it.
class CoinMotionTest : public ::testing::Test {
protected:
  CoinMotionTest() {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterEconomyComponents(engine::ComponentRegistry::Default());
    rt.GetTime().SetFixedDeltaTime(kStep);
    scene = rt.Scenes().CreateScene("coins");
    ship = scene->CreateObject("Ship");
    ship->transform().SetPosition({0, 3, 0});

    engine::GameObject* coin = scene->CreateObject("CoinTemplate");
    coin->SetActive(false);
    coinTemplate = coin->AddComponent<MagneticCoin>();
    // No scatter and no drift unless a test asks for them.
    coinTemplate->settings = {0.0f, 0.0f, 0.0f, 0.0f, 0.125f, 0.25f, 1.0f, 5.0f};
  }
  // The console switch is static and outlives this fixture's runtime, so it is turned back on for
  // whatever test runs next.
  ~CoinMotionTest() override { engine::Log::SetConsoleEnabled(true); }

  // The controller wakes (and fills its pool) with the template as it is now.
  MagneticCoinsController* MakeController(int poolSize = 4) {
    engine::GameObject* go = scene->CreateObject("MagneticCoins");
    // The object stays off while the template and pool size are assigned, because switching it on
    // is what makes the controller use them.
    go->SetActive(false);
    controller = go->AddComponent<MagneticCoinsController>();
    controller->coinTemplate = coinTemplate;
    controller->defaultCoinPoolSize = poolSize;
    go->SetActive(true);
    collectedSub = controller->OnCoinCollected.Subscribe([this] { ++collectedEvents; });
    return controller;
  }
  // Finds the new coin as the last entry of the active list, which works because coins are
  // appended in spawn order. The pointer is to a pooled object: once the coin is collected or
  // expires, the same object can be lent out again.
  MagneticCoin* Spawn(engine::Vec2 at) {
    controller->SpawnCoins(1, at, ship);
    return controller->ActiveCoins().back().Get();
  }
  // The frame time sets how many physics steps each frame holds: kStep gives one, 4 * kStep gives
  // four.
  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }

  engine::Runtime rt{11};
  engine::Scene* scene = nullptr;
  engine::GameObject* ship = nullptr;
  MagneticCoin* coinTemplate = nullptr;
  MagneticCoinsController* controller = nullptr;
  engine::Subscription collectedSub;
  int collectedEvents = 0;
};

// A second generator with the same seed predicts the draws. A sign draw of 0.5 or more makes the
// axis negative: magnitude 0.25 with sign 0.75 gives -4 x 0.25 = -1. Magnitudes are drawn per
// axis, so the scatter fills a square, not a circle. No frame runs here, so all 40 coins stay out
// and the pool of 4 has to grow.
TEST_F(CoinMotionTest, TheScatterDrawsXMagnitudeXSignYMagnitudeYSignOverASquare) {
  coinTemplate->settings.spreadVelocity = 4.0f;
  MakeController();
  std::set<std::pair<bool, bool>> signsSeen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    rt.GetRandom().Seed(seed);
    engine::Random script(seed);  // the same draws, read in the order the coin must take them
    const float xMagnitude = script.Value(), xSign = script.Value();
    const float yMagnitude = script.Value(), ySign = script.Value();
    const Vec3 v = Spawn({0, 0})->SpreadVelocity();
    EXPECT_FLOAT_EQ(v.x, (xSign >= 0.5f ? -4.0f : 4.0f) * xMagnitude) << "seed " << seed;
    EXPECT_FLOAT_EQ(v.y, (ySign >= 0.5f ? -4.0f : 4.0f) * yMagnitude) << "seed " << seed;
    EXPECT_EQ(v.z, 0.0f);
    // Equal next outputs mean both generators have advanced equally far; one draw more or fewer in
    // the coin would put them out of step.
    EXPECT_EQ(rt.GetRandom().NextUInt(), script.NextUInt()) << "a coin takes exactly four draws";
    signsSeen.insert({v.x < 0, v.y < 0});
  }
  EXPECT_EQ(signsSeen.size(), 4u) << "the seeds cover every quadrant";
}

TEST_F(CoinMotionTest, OutOfReachACoinDriftsAndItsScatterSlowsEachPhysicsStep) {
  coinTemplate->settings.spreadVelocity = 4.0f;
  coinTemplate->settings.spreadVelocityDrag = 0.5f;
  coinTemplate->settings.constantSpeedY = -0.5f;
  MakeController();
  rt.GetRandom().Seed(3);
  MagneticCoin* coin = Spawn({0, -2});
  const Vec3 scatter = coin->SpreadVelocity();
  // With a zero scatter the comparisons in x below would hold whether or not the drag worked.
  ASSERT_NE(scatter.x, 0.0f);
  Frames(1);  // the frame's physics step runs before the coins move
  EXPECT_FALSE(coin->IsMoving());
  EXPECT_FLOAT_EQ(coin->SpreadVelocity().x, scatter.x * 0.5f);
  EXPECT_FLOAT_EQ(coin->transform().Position().x, scatter.x * 0.5f * kStep);
  // Only the scatter is halved by the drag. The constant -0.5 is added whole, so a scatter of 2 in
  // y would give 1 - 0.5 = 0.5 units per second.
  EXPECT_FLOAT_EQ(coin->transform().Position().y, -2.0f + (scatter.y * 0.5f - 0.5f) * kStep);
  EXPECT_FLOAT_EQ(coin->CurrentLifespan(), kStep);
}

TEST_F(CoinMotionTest, TheFrameTheMagnetTakesHoldTheCoinStillDrifts) {
  coinTemplate->settings.constantSpeedX = 0.5f;
  MakeController();
  // Level with the ship and 0.75 away, inside the magnet's reach. The drift points away from the
  // ship, so the coin ends at 0.7578125, and any pull in this frame would show as a smaller x.
  MagneticCoin* coin = Spawn({0.75f, 3});
  Frames(1);
  EXPECT_TRUE(coin->IsMoving());
  EXPECT_FLOAT_EQ(coin->transform().Position().x, 0.75f + 0.5f * kStep) << "drift, not pull, in the frame of the hold";
  EXPECT_EQ(coin->CurrentSpeed(), 0.0f) << "the step of that frame ran before the hold";
}

TEST_F(CoinMotionTest, ThePullIsTheSpeedPerFrameGainedPerPhysicsStepWhateverTheFrameTime) {
  coinTemplate->settings.magnetDistance = 2.0f;
  coinTemplate->settings.acceleration = 0.0625f;
  const struct {
    float frameTime;
    int stepsPerFrame;
  } cases[] = {{kStep, 1}, {2 * kStep, 2}, {4 * kStep, 4}};
  MakeController();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stepsPerFrame);
    MagneticCoin* coin = Spawn({0, 1.25f});  // 1.75 below the ship, inside the magnet's reach
    Frames(1, c.frameTime);
    ASSERT_TRUE(coin->IsMoving());
    ASSERT_EQ(coin->CurrentSpeed(), 0.0f);
    // At four steps per frame the speed goes 0.25, 0.5, 0.75, which covers 1.5 of the 1.75 to the
    // ship. Even the fastest case therefore stays short of the target for these three frames, and
    // landing on it cannot cut a measured move short.
    for (int frame = 1; frame <= 3; ++frame) {
      const float before = coin->transform().Position().y;
      Frames(1, c.frameTime);
      EXPECT_EQ(coin->CurrentSpeed(), 0.0625f * static_cast<float>(frame * c.stepsPerFrame));
      EXPECT_EQ(coin->transform().Position().y - before, coin->CurrentSpeed()) << "the speed of this frame, not scaled by its time";
    }
    Frames(40);
    ASSERT_TRUE(controller->ActiveCoins().empty()) << "it arrives and is collected";
  }
  EXPECT_EQ(controller->CoinsCollected(), 3);
}

TEST_F(CoinMotionTest, ACoinThatWouldOvershootLandsExactlyOnTheTargetInAllThreeAxes) {
  // At zero the coin is not collected even when it sits on the ship, so the last frame can still
  // show it following.
  coinTemplate->settings.collectDistance = 0;  // keep it in flight to look at it
  coinTemplate->settings.acceleration = 1.0f;
  MakeController();
  ship->transform().SetPosition({0, 3, 0.5f});
  MagneticCoin* coin = Spawn({0.25f, 3});
  // The first frame only takes hold, at speed 0. In the second the speed is 1, more than the
  // distance left, so the coin is put on the target instead of flying past it.
  Frames(2);
  EXPECT_EQ(coin->transform().Position(), Vec3(0, 3, 0.5f));
  ship->transform().SetPosition({0.5f, 3.25f, 0.5f});
  Frames(1);
  EXPECT_EQ(coin->transform().Position(), Vec3(0.5f, 3.25f, 0.5f)) << "it follows the target's current position";
}

TEST_F(CoinMotionTest, TheMagnetBonusReachesOnlyCoinsSpawnedAfterItWasSet) {
  MakeController();
  // Both coins start at the same spot, so only the bonus tells them apart: 1.375 is beyond the
  // plain reach but within the reach plus 0.5. The bonus is stored in the coin at spawn, which is
  // why setting it later leaves this one unchanged.
  MagneticCoin* before = Spawn({0, 1.625f});  // 1.375 from the ship
  controller->SetMagnetBonus(0.5f);
  MagneticCoin* after = Spawn({0, 1.625f});
  EXPECT_EQ(before->MagnetDistanceBonus(), 0.0f);
  EXPECT_EQ(after->MagnetDistanceBonus(), 0.5f);
  Frames(1);
  EXPECT_FALSE(before->IsMoving());
  EXPECT_TRUE(after->IsMoving());
}

TEST_F(CoinMotionTest, CollectionCountsCoinsAtTheShipAndRetiresExpiredOnesUncounted) {
  coinTemplate->settings.lifespan = 0.25f;
  coinTemplate->settings.acceleration = 0.001f;  // the magnet holds but is far too slow to arrive
  MakeController(2);
  for (int i = 0; i < 3; ++i) Spawn({0, 3});  // on the ship: collected in the first frame
  MagneticCoin* far = Spawn({0, -4});
  // Starts 0.75 from the ship, so the magnet holds it from the first frame. Gaining 0.001 per
  // step, it covers about 0.12 in the 15 steps that follow and is still in flight when its
  // lifespan ends: being held does not keep a coin from expiring.
  MagneticCoin* slow = Spawn({0, 2.25f});
  Frames(1);
  EXPECT_EQ(controller->CoinsCollected(), 3);
  EXPECT_EQ(collectedEvents, 3);
  ASSERT_EQ(controller->ActiveCoins().size(), 2u);
  EXPECT_EQ(controller->ActiveCoins()[0].Get(), far) << "the survivors keep their spawn order";
  EXPECT_EQ(controller->ActiveCoins()[1].Get(), slow);
  EXPECT_TRUE(slow->IsMoving());

  Frames(15);  // 16 frames of 1/64 s: both reach their lifespan of 0.25 s in the same frame
  EXPECT_TRUE(controller->ActiveCoins().empty());
  EXPECT_EQ(controller->CoinsCollected(), 3) << "expired coins are not counted";
  EXPECT_FALSE(far->gameObject().ActiveSelf());
  EXPECT_FALSE(slow->gameObject().ActiveSelf());

  // Retired coins are lent again before the pool grows.
  const size_t copies = controller->CoinPool()->PooledObjects().size();
  // Five coins were out at once, three on the ship plus far and slow, so the pool of 2 grew to 5.
  // A second batch of five then fits without new copies.
  EXPECT_EQ(copies, 5u);
  controller->SpawnCoins(5, {0, 0}, ship);
  EXPECT_EQ(controller->CoinPool()->PooledObjects().size(), copies);
}

TEST_F(CoinMotionTest, SpawningNoCoinsTakesNothingFromThePool) {
  MakeController(2);
  controller->SpawnCoins(0, {0, 0}, ship);
  controller->SpawnCoins(-3, {0, 0}, ship);
  EXPECT_TRUE(controller->ActiveCoins().empty());
  // The pool was filled on waking, so there are entries to check. A count of zero or below must
  // leave them all unlent.
  for (const auto& entry : controller->CoinPool()->PooledObjects()) EXPECT_FALSE(entry.IsBorrowed());
}

}  // namespace
