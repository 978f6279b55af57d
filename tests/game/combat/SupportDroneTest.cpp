// The support drone: its upgrade level picks the look and how many of its guns fire (none and no
// drone at 0 or above 2), the weapon level sets their rate, it heads for the nearer hover point
// (the right one when exactly between them) and its step is per frame, landing on the point.
#include <gtest/gtest.h>

#include "engine/di/DiContainer.h"
#include "game/combat/Gun.h"
#include "game/combat/SupportDrone.h"
#include "game/combat/SupportDroneGunController.h"
#include "game/combat_TestKit.h"
#include "game/core/SupportDroneGunControllerSettings.h"

namespace {

using namespace combat_test;
using game::UpgradableItemType;

class SupportDroneTest : public CombatFixture {
protected:
  SupportDroneTest() {
    container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);
    settings.defaultFireRate = 2;
    settings.bonusFireRatePerUpgrade = 0.5f;
    container.Bind<game::SupportDroneGunControllerSettings>().FromInstance(&settings);
    left = Make("Left", {-1, 0});
    right = Make("Right", {1, 0});
    left->SetActive(true);
    right->SetActive(true);
  }

  void SetLevels(int droid, int weapon) {
    upgrades.levels[static_cast<size_t>(UpgradableItemType::Droid)] = droid;
    upgrades.levels[static_cast<size_t>(UpgradableItemType::Weapon)] = weapon;
  }

  // A drone at `pos` with both looks and three guns; switched on (Start runs on the next step).
  game::SupportDrone* MakeDrone(Vec2 pos) {
    GameObject* go = Make("SupportDrone", pos);
    guns = go->AddComponent<game::SupportDroneGunController>();
    drone = go->AddComponent<game::SupportDrone>();
    lookOne = Make("Level 1", {}, 0, go);
    lookTwo = Make("Level 2", {}, 0, go);
    lookOne->SetActive(true);
    lookTwo->SetActive(true);
    for (int i = 0; i < 3; ++i) {
      GameObject* g = Make("Gun " + std::to_string(i), {}, 0, go);
      guns->guns.emplace_back(g->AddComponent<game::Gun>());
      g->SetActive(true);
    }
    drone->levelOneGraphics = lookOne;
    drone->levelTwoGraphics = lookTwo;
    drone->leftTransform = &left->transform();
    drone->rightTransform = &right->transform();
    drone->minSpeed = 0.01f;
    drone->maxSpeed = 0.1f;
    drone->speedGain = 1;
    drone->breakingDistance = 0.5f;
    container.Inject(*guns);
    container.Inject(*drone);
    go->SetActive(true);
    return drone;
  }

  engine::DiContainer container;
  TestUpgrades upgrades;
  game::SupportDroneGunControllerSettings settings;
  GameObject *left = nullptr, *right = nullptr, *lookOne = nullptr, *lookTwo = nullptr;
  game::SupportDrone* drone = nullptr;
  game::SupportDroneGunController* guns = nullptr;
};

TEST_F(SupportDroneTest, UpgradeLevelsPickLookGunsAndRate) {
  struct Case {
    int droid;
    bool droneOn, lookOneOn, lookTwoOn;
    int gunsOn;
  };
  const Case cases[] = {{0, false, false, false, 0},
                        {1, true, true, false, 1},
                        {2, true, false, true, 3},
                        {3, false, false, false, 0}};
  for (const Case& c : cases) {
    LogCapture log;
    SetLevels(c.droid, 3);
    MakeDrone({1, 0});
    Step(1);
    SCOPED_TRACE("drone level " + std::to_string(c.droid));
    EXPECT_TRUE(log.Contains("Droid upgrade level " + std::to_string(c.droid) + ", weapon upgrade level 3"));
    EXPECT_EQ(drone->gameObject().ActiveInHierarchy(), c.droneOn);
    EXPECT_EQ(lookOne->ActiveInHierarchy(), c.lookOneOn);
    EXPECT_EQ(lookTwo->ActiveInHierarchy(), c.lookTwoOn);
    int on = 0;
    for (const auto& g : guns->guns) {
      on += g->gameObject().ActiveInHierarchy();
      EXPECT_FLOAT_EQ(g->FireRate(), 2 + 0.5f * 3);
    }
    EXPECT_EQ(on, c.gunsOn);
    guns->StopExecuting();
    for (const auto& g : guns->guns) EXPECT_FALSE(g->IsSpawnBullets());
    guns->StartFiring();
    for (const auto& g : guns->guns) EXPECT_TRUE(g->IsSpawnBullets());
    engine::DestroyImmediate(&drone->gameObject());
  }
}

TEST_F(SupportDroneTest, HeadsForTheNearerAnchorAndTheRightOneOnATie) {
  struct Case {
    float x;
    float expectedX;
  };
  // Far from both (1 unit): one step of maxSpeed per frame towards the chosen side.
  const Case cases[] = {{0, 0.1f}, {-0.2f, -0.3f}, {0.2f, 0.3f}};
  for (const Case& c : cases) {
    SetLevels(2, 0);
    MakeDrone({c.x, 0});
    Step(1);  // Start, then the first frame
    EXPECT_NEAR(drone->gameObject().transform().Position().x, c.expectedX, 1e-4f) << "from x " << c.x;
    engine::DestroyImmediate(&drone->gameObject());
  }
}

TEST_F(SupportDroneTest, StepIsPerFrameLandsOnTheAnchorAndTheRampStopsAtMinSpeed) {
  SetLevels(2, 0);
  MakeDrone({0.995f, 0});
  Step(1, 0.25f);  // a long frame: the ramp (0.25 x speedGain) would take the speed below zero
  EXPECT_FLOAT_EQ(drone->gameObject().transform().Position().x, 1.0f);
  EXPECT_FLOAT_EQ(drone->CurrentSpeed(), 0.01f);
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(drone->gameObject().transform().Position().x, 1.0f);
}

}  // namespace
