// The ship's upgrade pictures as interface images: the hull follows the durability level through
// whatever IUpgradeRetriever the scene sees (the intro level's reports the maximum), the guns
// follow the saved fire-rate level, and a level past a short list keeps its last picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PlayerGunsView.h"
#include "game/combat/ShipGraphicsView.h"
#include "game/core/GameTestWorld.h"
#include "game/economy/CoinWallet.h"
#include "game/upgrades/IUpgradeRetriever.h"
#include "game/upgrades/UpgradeController.h"

namespace {

using game::UpgradableItemType;

// A scene binding that reports every kind at level 3, as the intro level's retriever reports the
// maximum.
class EverythingAtThree : public game::IUpgradeRetriever {
public:
  int GetItemValue(UpgradableItemType) const override { return 3; }
};

// Component and installer in one: the scene builder puts it into `installers`, and its binding
// then decides which IUpgradeRetriever that scene sees. The bound pointer refers to a member, so
// it is valid only as long as this component lives.
class BindRetriever : public engine::Component, public engine::Installer {
public:
  void InstallBindings(engine::DiContainer& container) override {
    container.Bind<game::IUpgradeRetriever>().FromInstance(&retriever);
  }
  EverythingAtThree retriever;
};

// Registers two scenes with the same ship, which differ only in whether BindRetriever is
// installed. The builders fill `hull` and `guns` when a scene is built, so a test may read them
// only after Open, and they then belong to the scene built last.
class ShipGraphicsViewTest : public ::testing::Test {
protected:
  ShipGraphicsViewTest() {
    // Four upgrades at one coin each give levels 0 to 4. The life pool table is a copy of the
    // weapon table, so the weapon's values must be complete before that assignment.
    auto& tables = world.settings->upgradesSettings.MaxSettings;
    tables.weapon.maxUpgrade = 4;
    tables.weapon.pricesPerUpgrade = {1, 1, 1, 1};
    tables.weapon.nextUpgradeText = {"", "", "", ""};
    tables.lifePool = tables.weapon;
    world.AddStandardScenes();
    auto build = [this](bool introRetriever) {
      // The flag is captured by value because the returned builder runs when its scene is loaded,
      // long after the call to `build` has ended.
      return [this, introRetriever](engine::Scene& scene, std::vector<engine::Component*>& installers) {
        if (introRetriever)
          installers.push_back(scene.CreateObject("Context")->AddComponent<BindRetriever>());
        engine::GameObject* ship = scene.CreateObject("Ship");
        ship->AddComponent<engine::RectTransform>();
        hull = ship->AddComponent<game::ShipGraphicsView>();
        hull->image = ship->AddComponent<engine::Image>();
        // Three pictures cover levels 0 to 2, so durability levels 3 and 4 run past the list; the
        // five gun pictures below cover every weapon level from 0 to 4.
        hull->shipGraphics = {"hangar/ship_0", "hangar/ship_1", "hangar/ship_2"};
        guns = ship->AddComponent<game::PlayerGunsView>();
        // Looping over the addresses of the two fields lets one body create both gun objects and
        // assign each image to its own field.
        for (engine::Ref<engine::Image>* gun : {&guns->leftGun, &guns->rightGun}) {
          engine::GameObject* o = scene.CreateObject("Gun");
          o->AddComponent<engine::RectTransform>();
          o->SetParent(ship, false);
          *gun = o->AddComponent<engine::Image>();
        }
        guns->gunSprites = {"hangar/gun_0", "hangar/gun_1", "hangar/gun_2", "hangar/gun_3", "hangar/gun_4"};
      };
    };
    world.AddScene("Hangar", build(false));
    world.AddScene("IntroLevel", build(true));
    world.StartApp();
    // At one coin per upgrade, 100 coins cover every purchase in these tests.
    world.Resolve<game::CoinWallet>().AddCoins(100);
  }

  void Open(const char* scene) {
    world.runtime.Scenes().LoadScene(scene);
    world.Step(2);
  }
  // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body
  // carries on after the call.
  void Buy(UpgradableItemType kind, int times) {
    for (int i = 0; i < times; ++i)
      ASSERT_TRUE(world.Resolve<game::UpgradeController>().TryUpgradeItem(kind));
  }

  // Declared before `world`, so it is constructed first and destroyed last, and spans the app's
  // whole life.
  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  game::ShipGraphicsView* hull = nullptr;
  game::PlayerGunsView* guns = nullptr;
};

TEST_F(ShipGraphicsViewTest, ThePicturesFollowTheSavedLevels) {
  Buy(UpgradableItemType::LifePool, 1);
  Buy(UpgradableItemType::Weapon, 2);
  Open("Hangar");
  EXPECT_EQ(hull->image->sprite.Name(), "hangar/ship_1");
  EXPECT_EQ(guns->leftGun->sprite.Name(), "hangar/gun_2");
  EXPECT_EQ(guns->rightGun->sprite.Name(), "hangar/gun_2");

  // The scene is already open here; after Refresh the guns show level 2 + 1 = 3.
  Buy(UpgradableItemType::Weapon, 1);
  guns->Refresh();
  EXPECT_EQ(guns->leftGun->sprite.Name(), "hangar/gun_3");
}

TEST_F(ShipGraphicsViewTest, TheHullReadsTheScenesRetrieverTheGunsTheSavedLevel) {
  // Nothing has been bought, so the saved levels are 0 while this scene's retriever reports 3; the
  // two views therefore show which source each one reads.
  Open("IntroLevel");
  EXPECT_EQ(hull->image->sprite.Name(), "hangar/ship_2")
      << "level 3 past a list of three keeps the last picture";
  EXPECT_EQ(guns->leftGun->sprite.Name(), "hangar/gun_0")
      << "the guns show what was bought, not the retriever";
}

TEST_F(ShipGraphicsViewTest, ALevelPastTheListWarnsAndKeepsTheLastPicture) {
  Buy(UpgradableItemType::LifePool, 4);
  // The capture has to exist before the scene opens, because the warning is logged while the
  // ship's pictures are being set.
  engine::LogCapture log;
  Open("Hangar");
  EXPECT_EQ(hull->image->sprite.Name(), "hangar/ship_2");
  EXPECT_TRUE(
      log.Contains("ShipGraphicsView on Ship has no picture for durability level 4; showing picture 2",
                   engine::LogLevel::Warning));
}

}  // namespace
