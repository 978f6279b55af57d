// Buying and resetting upgrades, each step checked again after a restart (a fresh store opened on
// the same file), plus what the application container answers for IUpgradeRetriever.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameTestWorld.h"
#include "game/economy/CoinWallet.h"
#include "game/upgrades/IUpgradeRetriever.h"
#include "game/upgrades/UpgradeController.h"

namespace {

using game::CoinWallet;
using game::UpgradableItemType;
using game::UpgradeController;

// Builds one upgrade kind. The price list may be longer than maxUpgrade, which the fixture uses on
// purpose, while the texts number exactly maxUpgrade: a maximum of 2 gives "step 1" and "step 2".
game::UpgradableItemSettings Table(int maxUpgrade, std::vector<int> prices) {
  game::UpgradableItemSettings item;
  item.maxUpgrade = maxUpgrade;
  item.pricesPerUpgrade = std::move(prices);
  for (int i = 0; i < maxUpgrade; ++i) item.nextUpgradeText.push_back("step " + std::to_string(i + 1));
  return item;
}

// Runs a real controller and wallet over a store file in a temp folder of its own. Tests change
// state through the controller, the wallet or the store, then call Restart to see what was really
// saved rather than what is still in memory.
class UpgradeControllerTest : public ::testing::Test {
protected:
  UpgradeControllerTest() {
    // The process id and the test name keep test processes that run side by side out of each
    // other's store. The folder is removed before use as well, since a crashed run with the same
    // id could have left one.
    dir = std::filesystem::temp_directory_path() /
          ("nf-upgrades-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each table holds one price beyond its maximum: asking the wallet at the maximum would pay it.
    settings.weapon = Table(2, {10, 20, 999});
    settings.cargos = Table(1, {5, 999});
    settings.droid = Table(2, {30, 60, 999});
    settings.lifePool = Table(3, {1, 2, 3, 999});
    settings.powerupSpawnRate = Table(5, {1, 1, 1, 1, 1, 999});
    settings.magnet = Table(1, {7, 999});
    Open();
  }
  ~UpgradeControllerTest() override {
    Close();
    std::filesystem::remove_all(dir);
  }

  // A new run of the game on the same device store.
  void Restart() {
    Close();
    Open();
  }
  // The order follows the dependencies: the wallet needs the store, and the upgrades need both.
  // Initialize comes before any use, as the levels read by the tests are loaded from the store.
  void Open() {
    store = engine::KeyValueStore::Open(dir / "store.db");
    wallet.emplace(*store);
    wallet->Initialize();
    upgrades.emplace(settings, *wallet, *store);
    upgrades->Initialize();
  }
  // Takes things down in the reverse order of Open, so the controller and the wallet are gone
  // before the store they refer to. The store must be closed before Open uses the same file again.
  void Close() {
    upgrades.reset();
    wallet.reset();
    store.reset();
  }
  int Level(UpgradableItemType t) const { return upgrades->GetItemValue(t); }

  engine::LogCapture log;
  std::filesystem::path dir;
  UpgradeController::Settings settings;
  std::unique_ptr<engine::KeyValueStore> store;
  std::optional<CoinWallet> wallet;
  std::optional<UpgradeController> upgrades;
};

// The numeric values of the kinds serve as indexes here, so this also pins the enum order to the
// order of the keys. Reordering either one breaks the match.
TEST_F(UpgradeControllerTest, AFreshInstallReadsZeroForEveryKindAndStoresTheSixKeys) {
  const char* keys[] = {"Weapon", "Cargo", "Droid", "LifePool", "PowerupSpawnRate", "Magnet"};
  ASSERT_EQ(upgrades->UpgradableItems().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const auto kind = static_cast<UpgradableItemType>(i);
    EXPECT_EQ(upgrades->UpgradableItems()[i].ItemType(), kind) << "items are made in the kinds' order";
    EXPECT_EQ(Level(kind), 0);
    EXPECT_TRUE(store->HasKey(keys[i])) << keys[i];
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(store->GetInt(keys[i], -1), 0) << keys[i];
  }
}

TEST_F(UpgradeControllerTest, APurchaseNeedsTheWholePriceAndIsKeptAcrossARestart) {
  struct Case {
    const char* what;
    int balance;
    bool bought;
    int levelAfter;
    int coinsAfter;
  } cases[] = {
      {"exactly the price", 10, true, 1, 0},
      {"one coin too few", 9, false, 0, 9},
      {"more than the price", 25, true, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left. The levels go back first because that refunds coins, and
    // only then is the balance spent down to 0; the other way round the refund would add to the
    // next case's balance. After the first case, for example, the reset pays back 10, which is
    // spent before the 9 are added.
    upgrades->RevertUpgradeLevels();
    ASSERT_TRUE(wallet->TrySpendCoins(wallet->Coins()));
    wallet->AddCoins(c.balance);
    EXPECT_EQ(upgrades->TryUpgradeItem(UpgradableItemType::Weapon), c.bought);
    Restart();
    EXPECT_EQ(Level(UpgradableItemType::Weapon), c.levelAfter);
    EXPECT_EQ(wallet->Coins(), c.coinsAfter);
    // The cost is that of the next step, so level 0 asks for the first price, 10, and level 1 for
    // the second, 20.
    EXPECT_EQ(upgrades->GetItem(UpgradableItemType::Weapon)->UpgradeCost(), c.levelAfter == 1 ? 20 : 10);
  }
}

// The magnet costs 7 and has one level, but its table goes on with 999. With 1993 coins left that
// price could be paid, so the refusal can only come from the level check and not from a lack of
// coins.
TEST_F(UpgradeControllerTest, AtTheMaximumAPurchaseIsRefusedWithoutAskingTheWallet) {
  wallet->AddCoins(2000);
  EXPECT_TRUE(upgrades->TryUpgradeItem(UpgradableItemType::Magnet));
  ASSERT_TRUE(upgrades->GetItem(UpgradableItemType::Magnet)->IsFullyUpgraded());
  // Drops the balance lines of the first purchase, so one found later must come from the refused
  // attempt.
  log.Clear();
  EXPECT_FALSE(upgrades->TryUpgradeItem(UpgradableItemType::Magnet));
  EXPECT_EQ(wallet->Coins(), 1993) << "the price beyond the maximum was not paid";
  EXPECT_FALSE(log.Contains("Current coins")) << "the wallet was not asked";
  Restart();
  EXPECT_EQ(Level(UpgradableItemType::Magnet), 1);
}

// 37 coins pay for exactly 10 + 20 + 7. After the price change the refund is 15 + 25 + 7 = 47,
// more than was paid.
TEST_F(UpgradeControllerTest, ResettingAllRefundsTheCurrentPricesOfTheLevelsHeld) {
  wallet->AddCoins(37);
  ASSERT_TRUE(upgrades->TryUpgradeItem(UpgradableItemType::Weapon));  // 10
  ASSERT_TRUE(upgrades->TryUpgradeItem(UpgradableItemType::Weapon));  // 20
  ASSERT_TRUE(upgrades->TryUpgradeItem(UpgradableItemType::Magnet));  // 7
  ASSERT_EQ(wallet->Coins(), 0);
  Restart();
  EXPECT_EQ(Level(UpgradableItemType::Weapon), 2);

  // The weapon's prices went up since they were paid: the refund follows today's table.
  settings.weapon.pricesPerUpgrade = {15, 25, 999};
  // The new prices were set with no restart in between, so the expected refund also requires that
  // the controller reads this settings object and not a copy taken when it was opened.
  log.Clear();
  upgrades->RevertUpgradeLevels();
  EXPECT_EQ(wallet->Coins(), 15 + 25 + 7);
  int balanceLines = 0;
  for (const auto& line : log.Lines())
    if (line.text.rfind("Current coins: ", 0) == 0) ++balanceLines;
  EXPECT_EQ(balanceLines, 6) << "every kind refunds through AddCoins, also the ones at level 0";

  Restart();
  EXPECT_EQ(wallet->Coins(), 47);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Level(static_cast<UpgradableItemType>(i)), 0) << i;
}

// The droid table allows levels 0 to 2, so 9 becomes 2, -3 becomes 0 and 2 stays. The corrected
// level must also be written back, which the read from the store checks.
TEST_F(UpgradeControllerTest, AStoredLevelOutsideTheTableIsBroughtBackIntoRange) {
  const struct {
    int stored;
    int loaded;
  } cases[] = {{9, 2}, {-3, 0}, {2, 2}};
  for (const auto& c : cases) {
    // The level is changed behind the running controller's back; the restart makes it load the new
    // value.
    store->SetInt("Droid", c.stored);
    Restart();
    EXPECT_EQ(Level(UpgradableItemType::Droid), c.loaded) << c.stored;
    EXPECT_EQ(store->GetInt("Droid", -100), c.loaded) << c.stored;
  }
  EXPECT_TRUE(log.Contains("\"Droid\" is 9, outside 0..2", engine::LogLevel::Warning));
  // A reset of a level above today's maximum refunds only what the table holds.
  upgrades->RevertUpgradeLevels();
  EXPECT_EQ(wallet->Coins(), 30 + 60);
}

TEST(UpgradeCompositionTest, TheApplicationAnswersIUpgradeRetrieverWithTheSavedLevels) {
  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  // Store and settings are filled in before StartApp, so the application finds level 2 and its
  // price table when it loads.
  world.store->SetInt("LifePool", 2);
  world.settings->upgradesSettings.MaxSettings.lifePool = Table(3, {1, 2, 3});
  world.StartApp();
  auto& retriever = world.Resolve<game::IUpgradeRetriever>();
  // Both requests must lead to one object. A second controller would keep its own levels and miss
  // purchases made through the first.
  EXPECT_EQ(&retriever, static_cast<game::IUpgradeRetriever*>(&world.Resolve<UpgradeController>()));
  EXPECT_EQ(retriever.GetItemValue(UpgradableItemType::LifePool), 2);
  // The upgrades pay through the application's one wallet.
  world.Resolve<CoinWallet>().AddCoins(3);
  // Going from level 2 to 3 costs the third price, 3, which is exactly what was added, so the
  // balance ends at 0.
  EXPECT_TRUE(world.Resolve<UpgradeController>().TryUpgradeItem(UpgradableItemType::LifePool));
  EXPECT_EQ(world.Resolve<CoinWallet>().Coins(), 0);
  EXPECT_EQ(world.store->GetInt("LifePool", -1), 3);
}

}  // namespace
