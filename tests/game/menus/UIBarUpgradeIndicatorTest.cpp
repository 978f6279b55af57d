// The hangar badge on the bottom bar: shown when the balance buys the next level of some kind
// other than Cargo, decided once when the scene starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameTestWorld.h"
#include "game/economy/CoinWallet.h"
#include "game/menus/UIBarUpgradeIndicator.h"
#include "game/upgrades/UpgradeController.h"

namespace {

using game::UpgradableItemType;

game::UpgradableItemSettings Table(int maxUpgrade, int price) {
  game::UpgradableItemSettings item;
  item.maxUpgrade = maxUpgrade;
  item.pricesPerUpgrade.assign(static_cast<size_t>(maxUpgrade), price);
  item.nextUpgradeText.assign(static_cast<size_t>(maxUpgrade), "more");
  return item;
}

class UIBarUpgradeIndicatorTest : public ::testing::Test {
protected:
  UIBarUpgradeIndicatorTest() {
    auto& tables = world.settings->upgradesSettings.MaxSettings;
    tables.weapon = Table(1, 60);
    tables.cargos = Table(2, 10);
    tables.droid = Table(2, 150);
    tables.lifePool = Table(3, 80);
    tables.powerupSpawnRate = Table(5, 40);
    tables.magnet = Table(3, 40);
    world.AddStandardScenes();
    world.AddScene("Map", [this](engine::Scene& scene, std::vector<engine::Component*>&) {
      badge = scene.CreateObject("Badge");
      badge->AddComponent<game::UIBarUpgradeIndicator>();
    });
    world.StartApp();
  }

  // Whether the badge shows once the map has started with `coins` in the wallet.
  bool BadgeWith(int coins) {
    auto& wallet = world.Resolve<game::CoinWallet>();
    wallet.TrySpendCoins(wallet.Coins());
    wallet.AddCoins(coins);
    world.runtime.Scenes().LoadScene("Map");
    world.Step(2);
    return badge->ActiveSelf();
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  engine::GameObject* badge = nullptr;
};

TEST_F(UIBarUpgradeIndicatorTest, ShowsWhenTheBalanceBuysAKindOtherThanCargo) {
  EXPECT_FALSE(BadgeWith(0));
  EXPECT_FALSE(BadgeWith(39));
  EXPECT_TRUE(BadgeWith(40)) << "exactly the price of the cheapest kinds";
}

TEST_F(UIBarUpgradeIndicatorTest, OnlyCargoAffordableLeavesItHidden) {
  EXPECT_FALSE(BadgeWith(10));
  EXPECT_FALSE(BadgeWith(39));
}

TEST_F(UIBarUpgradeIndicatorTest, AKindAtItsMaximumNeverCounts) {
  auto& upgrades = world.Resolve<game::UpgradeController>();
  auto& wallet = world.Resolve<game::CoinWallet>();
  wallet.AddCoins(1000);
  ASSERT_TRUE(upgrades.TryUpgradeItem(UpgradableItemType::Weapon));
  // Weapon is now at its maximum of 1; the next price in its table would be read past the end.
  for (auto kind : {UpgradableItemType::PowerupSpawnRate, UpgradableItemType::Magnet})
    while (upgrades.TryUpgradeItem(kind)) {
    }
  EXPECT_FALSE(BadgeWith(60)) << "60 buys nothing but Cargo: Weapon, power-ups and magnet are full";
  EXPECT_TRUE(BadgeWith(80)) << "80 buys the hull";
}

}  // namespace
