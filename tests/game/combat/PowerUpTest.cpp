// Power-ups: whether one exists is one draw against the PowerupSpawnRate level, a power-up reacts
// to its first contact only (the enter and the stay of the next physics step are one pick-up), the
// hit point is given only below the maximum, and the rainbow stays active while it marks the win.
#include <gtest/gtest.h>

#include "engine/di/DiContainer.h"
#include "game/combat/CollectibleController.h"
#include "game/combat/Player.h"
#include "game/combat/PowerupSpawner.h"
#include "game/combat/RainbowPickup.h"
#include "game/combat/RegenPowerUp.h"
#include "game/combat/ShieldPowerUp.h"
#include "game/combat_TestKit.h"
#include "game/core/PlayerBaseSettings.h"

namespace {

using namespace combat_test;
using game::UpgradableItemType;

class PowerUpTest : public CombatFixture {
protected:
  PowerUpTest() {
    container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);
    container.Bind<game::PlayerBaseSettings>().FromInstance(&playerSettings);
    container.Bind<game::CollectibleController>().AsSingle();
  }

  // The ship: a dynamic body whose circle overlaps a power-up placed at the origin.
  game::Player* MakeShip() {
    GameObject* go = Make("Ship", {0.1f, 0});
    AddBody(go, Body::Dynamic, false, 0.3f);
    auto* player = go->AddComponent<game::Player>();
    container.Inject(*player);
    go->SetActive(true);
    return player;
  }

  // A power-up of kind T with its trigger at the origin.
  template <class T>
  T* MakePowerUp(engine::DiContainer* scope = nullptr) {
    GameObject* go = Make("PowerUp");
    AddBody(go, Body::Kinematic, true, 0.3f);
    T* p = go->AddComponent<T>();
    (scope ? *scope : container).Inject(*p);
    go->SetActive(true);
    return p;
  }

  engine::DiContainer container;
  TestUpgrades upgrades;
  game::PlayerBaseSettings playerSettings;
};

TEST_F(PowerUpTest, SpawnerKeepsThePowerUpOnlyWhenTheDrawIsWithinTheUpgradeShare) {
  struct Case {
    int level;
    float draw;
    bool kept;
  };
  // 0.2 x level 2 = 0.4: 40 % of runs keep it; level 5 keeps every draw, level 0 all but exactly 0.
  const Case cases[] = {
      {2, 0.39f, true}, {2, 0.41f, false}, {5, 1.0f, true}, {0, 0.01f, false}, {0, 0.0f, true}};
  for (const Case& c : cases) {
    upgrades.levels[static_cast<size_t>(UpgradableItemType::PowerupSpawnRate)] = c.level;
    GameObject* parent = Make("Spawner");
    auto* spawner = parent->AddComponent<game::PowerupSpawner>();
    GameObject* child = Make("PowerUp", {}, 0, parent);
    child->SetActive(true);
    container.Inject(*spawner);
    parent->SetActive(true);
    EXPECT_EQ(spawner->ApplyDraw(c.draw), c.kept) << "level " << c.level << " draw " << c.draw;
    EXPECT_EQ(child->ActiveInHierarchy(), c.kept) << "level " << c.level << " draw " << c.draw;
  }
}

TEST_F(PowerUpTest, ShieldTouchedInConsecutiveStepsIsPickedUpOnce) {
  LogCapture log;
  MakeShip();
  auto* shield = MakePowerUp<game::ShieldPowerUp>();
  // Deactivation ends the contact, so keep the trigger alive to see the stay of the next step.
  Step(1);
  EXPECT_TRUE(shield->WasCollected());
  EXPECT_FALSE(shield->gameObject().ActiveInHierarchy());
  shield->gameObject().SetActive(true);
  Step(3);
  int pickedUp = 0;
  for (const auto& line : log.Lines()) pickedUp += line.text == "Shield picked up";
  EXPECT_EQ(pickedUp, 1);
}

TEST_F(PowerUpTest, RegenAddsAHitPointOnlyBelowTheMaximum) {
  struct Case {
    int defaultHealth, lifePool, maxHealth, expected;
  };
  // Full health (also above the cap through the durability upgrade): used up without effect.
  const Case cases[] = {{2, 0, 3, 3}, {3, 0, 3, 3}, {3, 2, 4, 5}};
  for (const Case& c : cases) {
    playerSettings.defaultHealth = c.defaultHealth;
    playerSettings.maxHealth = c.maxHealth;
    upgrades.levels[static_cast<size_t>(UpgradableItemType::LifePool)] = c.lifePool;
    engine::DiContainer scope(&container);
    game::Player* player = MakeShip();
    Step(1);  // the ship's Start sets its hit points
    scope.BindInstance(player);
    auto* regen = MakePowerUp<game::RegenPowerUp>(&scope);
    Step(2);
    EXPECT_TRUE(regen->WasCollected());
    EXPECT_FALSE(regen->gameObject().ActiveInHierarchy());
    EXPECT_EQ(player->GetHealth(), c.expected)
        << c.defaultHealth << "+" << c.lifePool << " max " << c.maxHealth;
    engine::DestroyImmediate(&player->gameObject());
    engine::DestroyImmediate(&regen->gameObject());
  }
}

TEST_F(PowerUpTest, RainbowStaysActiveAfterItsPickUp) {
  MakeShip();
  auto* rainbow = MakePowerUp<game::RainbowPickup>();
  Step(2);
  EXPECT_TRUE(rainbow->WasCollected());
  EXPECT_TRUE(rainbow->gameObject().ActiveInHierarchy());
}

}  // namespace
