// The ship's upgrade pictures in the level (sprite renderers): both follow the saved levels, also
// where the scene's retriever reports the maximum, and a level past a short list keeps its last.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/PlayerGunsSpriteView.h"
#include "game/combat/ShipGraphicsSpriteView.h"
#include "game/core/GameTestWorld.h"
#include "game/economy/CoinWallet.h"
#include "game/upgrades/UpgradeController.h"

namespace {

using game::UpgradableItemType;

// The views are created by the scene builder, so `hull` and `guns` stay null until a test has
// loaded Level-0.
class ShipSpriteViewsTest : public ::testing::Test {
protected:
  ShipSpriteViewsTest() {
    // Levels run from 0 to 4 at one coin each; the life pool copies the weapon table, so it is
    // assigned last.
    auto& tables = world.settings->upgradesSettings.MaxSettings;
    tables.weapon.maxUpgrade = 4;
    tables.weapon.pricesPerUpgrade = {1, 1, 1, 1};
    tables.weapon.nextUpgradeText = {"", "", "", ""};
    tables.lifePool = tables.weapon;
    world.AddStandardScenes();
    world.AddScene("Level-0", [this](engine::Scene& scene, std::vector<engine::Component*>&) {
      engine::GameObject* ship = scene.CreateObject("Ship");
      hull = ship->AddComponent<game::ShipGraphicsSpriteView>();
      hull->image = ship->AddComponent<engine::SpriteRenderer>();
      // With three pictures the highest index is 2, two short of the highest durability level; the
      // gun list below has one picture for each level.
      hull->shipGraphics = {"player/ship_0", "player/ship_1", "player/ship_2"};
      guns = ship->AddComponent<game::PlayerGunsSpriteView>();
      for (engine::Ref<engine::SpriteRenderer>* gun : {&guns->leftGun, &guns->rightGun}) {
        engine::GameObject* o = scene.CreateObject("Gun");
        o->SetParent(ship, false);
        *gun = o->AddComponent<engine::SpriteRenderer>();
      }
      guns->gunSprites = {"player/gun_0", "player/gun_1", "player/gun_2", "player/gun_3", "player/gun_4"};
    });
    world.StartApp();
    world.Resolve<game::CoinWallet>().AddCoins(100);
  }

  // ASSERT_TRUE returns from this helper only, so after a refused purchase the calling test still
  // runs on, already marked as failed.
  void Buy(UpgradableItemType kind, int times) {
    for (int i = 0; i < times; ++i)
      ASSERT_TRUE(world.Resolve<game::UpgradeController>().TryUpgradeItem(kind));
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  game::ShipGraphicsSpriteView* hull = nullptr;
  game::PlayerGunsSpriteView* guns = nullptr;
};

TEST_F(ShipSpriteViewsTest, PicturesFollowTheSavedLevelsAndKeepTheLastPastTheList) {
  // The two purchases cover both cases at once: durability 4 lies past the hull list and falls
  // back to index 2, while weapon level 2 has its own picture. Buying comes before LoadScene, so
  // the views find the final levels when they start.
  Buy(UpgradableItemType::LifePool, 4);
  Buy(UpgradableItemType::Weapon, 2);
  world.runtime.Scenes().LoadScene("Level-0");
  world.Step(2);
  EXPECT_EQ(hull->image->sprite.Name(), "player/ship_2");
  EXPECT_EQ(guns->leftGun->sprite.Name(), "player/gun_2");
  EXPECT_EQ(guns->rightGun->sprite.Name(), "player/gun_2");
}

}  // namespace
