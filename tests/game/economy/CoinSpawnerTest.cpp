// Destroyed enemies turn into coins flying to the ship; the magnet upgrade widens the coins' reach;
// a coin's size follows its life.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/Player.h"
#include "game/economy/CoinSpawner.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/ScaleCoinAnimation.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace {

using Brenvik::MagneticCoin::MagneticCoin;
using Brenvik::MagneticCoin::MagneticCoinsController;

// Hands the spawner fixed upgrade levels: the enum value is used as the array index, so it must
// lie in 0 to 5. Entries start at zero and a test overwrites the one it needs.
class Levels : public game::IUpgradeRetriever {
public:
  int GetItemValue(game::UpgradableItemType t) const override { return levels[static_cast<size_t>(t)]; }
  std::array<int, 6> levels{};
};

class CoinSceneTest : public ::testing::Test {
protected:
  // Builds the ship, the coin template and the coin controller but leaves each inactive, so that
  // fields can still be set before anything starts. StartSpawner switches the ship and the
  // controller on; the coin stays off because it only serves as the template.
  CoinSceneTest() {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterEconomyComponents(engine::ComponentRegistry::Default());
    scene = rt.Scenes().CreateScene("game");
    engine::GameObject* shipObject = scene->CreateObject("Ship");
    shipObject->SetActive(false);
    shipObject->transform().SetPosition({0, -3, 0});
    ship = shipObject->AddComponent<game::Player>();
    container.BindInstance(ship);
    container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);

    engine::GameObject* coinObject = scene->CreateObject("Coin");
    coinObject->SetActive(false);
    coin = coinObject->AddComponent<MagneticCoin>();
    coin->settings.lifespan = 2.0f;
    // Without spread or own vertical speed a new coin stays exactly where it appeared, which the
    // first test compares without a tolerance.
    coin->settings.spreadVelocity = 0;
    coin->settings.constantSpeedY = 0;
    scale = coinObject->AddComponent<game::ScaleCoinAnimation>();
    // The scale runs from 1 at the start of a coin's life to 0.5 at its end, so a coin halfway
    // through has 0.75.
    scale->scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);

    engine::GameObject* coinsObject = scene->CreateObject("MagneticCoins");
    coinsObject->SetActive(false);
    coins = coinsObject->AddComponent<MagneticCoinsController>();
    coins->coinTemplate = coin;
    // Fewer than the three coins one enemy drops in the first test, which expects all three in
    // flight: this number is a starting size, not a limit.
    coins->defaultCoinPoolSize = 2;
  }
  ~CoinSceneTest() override { engine::Log::SetConsoleEnabled(true); }

  // The spawner starts with the upgrade levels as they are now.
  game::CoinSpawner* StartSpawner() {
    // The new object stays inactive until its fields are set and the container has injected it.
    // The ship and the coin controller are activated before the spawner, and one step then runs a
    // first frame. A second call adds another spawner, and `spawner` points to the newest.
    engine::GameObject* go = scene->CreateObject("CoinSpawner");
    go->SetActive(false);
    spawner = go->AddComponent<game::CoinSpawner>();
    spawner->magneticCoinsController = coins;
    spawner->magnetUpgradeEffectivenessMultiplier = 0.25f;
    container.Inject(*spawner);
    ship->gameObject().SetActive(true);
    coins->gameObject().SetActive(true);
    go->SetActive(true);
    rt.Step();
    return spawner;
  }
  template <class T>
  T* MakeSpaceObject(const char* name, engine::Vec2 at, int coinsToDrop = 0) {
    engine::GameObject* go = scene->CreateObject(name);
    go->transform().SetPosition(at);
    T* object = go->AddComponent<T>();
    if constexpr (std::is_same_v<T, game::EnemySpaceObject>) object->coinsToDrop = coinsToDrop;
    return object;
  }

  engine::Runtime rt{5};
  engine::DiContainer container;
  Levels upgrades;
  // These raw pointers own nothing; the objects live in the runtime's scene. `rt` is declared
  // first and so destroyed last, after the container that has the ship bound.
  engine::Scene* scene = nullptr;
  game::Player* ship = nullptr;
  MagneticCoin* coin = nullptr;
  game::ScaleCoinAnimation* scale = nullptr;
  MagneticCoinsController* coins = nullptr;
  game::CoinSpawner* spawner = nullptr;
};

TEST_F(CoinSceneTest, ADestroyedEnemyScattersItsCoinsFromWhereItDiedTowardsTheShip) {
  StartSpawner();
  auto* enemy = MakeSpaceObject<game::EnemySpaceObject>("Striker", {1.5f, 2.0f}, 3);
  enemy->Destroy();
  // No frame has run since Destroy(), so the coins must appear within that call.
  ASSERT_EQ(coins->ActiveCoins().size(), 3u);
  for (const auto& c : coins->ActiveCoins()) EXPECT_EQ(c->transform().Position(), engine::Vec3(1.5f, 2.0f, 0));

  ship->gameObject().transform().SetPosition({1.5f, 2.0f, 0});  // fly through them
  rt.Step();
  EXPECT_EQ(coins->CoinsCollected(), 3) << "the coins fly to the ship the spawner was given";
}

TEST_F(CoinSceneTest, OnlyEnemiesWithCoinsDropAnyAndOnlyWhileTheSpawnerIsActive) {
  StartSpawner();
  MakeSpaceObject<game::EnemySpaceObject>("Mine", {0, 1}, 0)->Destroy();
  MakeSpaceObject<game::PlayerSpaceObject>("Passenger", {0, -3})->Destroy();
  EXPECT_TRUE(coins->ActiveCoins().empty());

  spawner->gameObject().SetActive(false);
  MakeSpaceObject<game::EnemySpaceObject>("Drone", {0, 1}, 2)->Destroy();
  EXPECT_TRUE(coins->ActiveCoins().empty()) << "an inactive spawner does not listen";
  spawner->gameObject().SetActive(true);
  MakeSpaceObject<game::EnemySpaceObject>("Drone", {0, 1}, 2)->Destroy();
  EXPECT_EQ(coins->ActiveCoins().size(), 2u);
}

TEST_F(CoinSceneTest, TheMagnetUpgradeWidensTheReachOfEveryCoin) {
  for (int level : {0, 1, 3}) {
    // Set before StartSpawner, since the spawner takes the level when it starts. Level 3 gives 3 x
    // 0.25 = 0.75.
    upgrades.levels[static_cast<size_t>(game::UpgradableItemType::Magnet)] = level;
    StartSpawner();
    EXPECT_FLOAT_EQ(coins->MagnetBonus(), 0.25f * static_cast<float>(level)) << level;
    MakeSpaceObject<game::EnemySpaceObject>("Drone", {0, 0}, 1)->Destroy();
    EXPECT_FLOAT_EQ(coins->ActiveCoins().back()->MagnetDistanceBonus(), 0.25f * static_cast<float>(level));
    // Silences this round's spawner; otherwise it would also answer the next round's enemy and
    // drop coins beside the new one.
    spawner->gameObject().SetActive(false);
  }
}

TEST_F(CoinSceneTest, ACoinShrinksAlongItsCurveOverItsLifespanAndStartsOverWhenReused) {
  struct Case {
    float lifespan;
    int frames;
    float scale;
  } cases[] = {
      {2.0f, 0, 1.0f},
      {2.0f, 60, 0.75f},  // 1 s of 2
      {0.0f, 0, 0.5f},    // no life: the end of the curve at once, not a division by zero
      {0.0f, 1, 0.5f},
  };
  StartSpawner();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lifespan << " s, " << c.frames << " frames");
    // The lifespan goes to the pool's instances, because those are the coins SpawnCoins sends out.
    for (const auto& entry : coins->CoinPool()->PooledObjects()) entry.InstancedObject()->settings.lifespan = c.lifespan;
    coins->SpawnCoins(1, {0, 3}, &ship->gameObject());
    auto* flying = coins->ActiveCoins().back().Get();
    auto* animation = flying->gameObject().GetComponent<game::ScaleCoinAnimation>();
    for (int i = 0; i < c.frames; ++i) {
      rt.Step(1.0f / 60.0f);
      // A coin without life may be switched off by the first step; its scale is then read as it
      // was left.
      if (!flying->gameObject().ActiveSelf()) break;
    }
    const float s = flying->transform().LocalScale().x;
    // Zero time over a zero lifespan would give NaN, which this check reports as such.
    EXPECT_TRUE(std::isfinite(s));
    EXPECT_NEAR(s, c.scale, 1e-4f);
    EXPECT_EQ(flying->transform().LocalScale(), engine::Vec3(s, s, s));
    EXPECT_LE(animation->CurrentTime(), 1.0f);
    rt.StepFrames(150);  // every coin expires before the next case
  }
}

}  // namespace
