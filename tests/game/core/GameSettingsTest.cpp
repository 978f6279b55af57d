/*
 * Checks the game settings from three sides: the income and cost reports, the balance of the
 * shipped campaign, and the loader's refusal of damaged files. The report tests mostly use small
 * records made in code so that their totals can be worked out by hand, while the shipped tests
 * load the real assets folder. The bad-settings fixture keeps a temporary copy of the settings,
 * damages one thing at a time and expects an error that points at the damage. The same damaged
 * folder then goes through GameBoot, which has to stop without printing a partial report or
 * installing the application.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameBoot.h"
#include "game/core/GameSettingsInstaller.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"

namespace {

namespace fs = std::filesystem;
using game::GameSettingsInstaller;

const fs::path kAssets = fs::path(NF_SOURCE_DIR) / "assets";

// Stores the prices exactly as given, so a test can pass a table longer than maxUpgrade. The text
// list gets one entry per upgrade; maxUpgrade must not be negative, because the cast to size_t
// would turn it into a huge count.
game::UpgradableItemSettings Item(int maxUpgrade, std::vector<int> prices) {
  game::UpgradableItemSettings item;
  item.maxUpgrade = maxUpgrade;
  item.pricesPerUpgrade = std::move(prices);
  item.nextUpgradeText.assign(static_cast<size_t>(maxUpgrade), "next");
  return item;
}

TEST(SettingsReportTest, IncomeSumsTheStandardContractsOnly) {
  auto settings = gametest::MakeSettings(3);  // 100 + 200 + 300; candy 5000 and intro 7000 do not count
  std::ostringstream out;
  settings->OutputTotalIncome(out);
  EXPECT_EQ(out.str(), "Total income: 600\n");
}

TEST(SettingsReportTest, CostSumsThePricesUpToEachMaximumInReportOrder) {
  auto settings = gametest::MakeSettings(1);
  auto& u = settings->upgradesSettings.MaxSettings;
  u.weapon = Item(2, {10, 20, 999});  // the price beyond maxUpgrade is never paid
  u.cargos = Item(1, {5});
  u.droid = Item(2, {100, 200});
  // An item with no upgrades and an empty price table must still get its own line, with a price of
  // 0.
  u.lifePool = Item(0, {});
  u.powerupSpawnRate = Item(3, {1, 2, 3});
  u.magnet = Item(1, {7});
  std::ostringstream out;
  settings->OutputTotalCost(out);
  // The whole text is compared, so labels and line order count as well as sums. The weapon's 10 +
  // 20 appears as the fire rate, and the total is 300 + 0 + 30 + 6 + 7 + 5 = 348.
  EXPECT_EQ(out.str(),
            "Total Droid price: 300\n"
            "Total Life pool price: 0\n"
            "Total fire rate price: 30\n"
            "Total Powerup spawn rate price: 6\n"
            "Total magnet price: 7\n"
            "Total cargos price: 5\n"
            "Total 348\n");
}

TEST(SettingsReportTest, ReportCommandPrintsTheShippedTotals) {
  std::ostringstream income, cost;
  EXPECT_EQ(game::GameBoot::Report("income", kAssets, income), 0);
  EXPECT_EQ(game::GameBoot::Report("cost", kAssets, cost), 0);
  // rfind with position 0 matches only at the start of the text, which makes it a prefix test. The
  // amounts are left open, so a change of balance in the assets does not break this check.
  EXPECT_EQ(income.str().rfind("Total income: ", 0), 0u) << income.str();
  EXPECT_NE(cost.str().find("Total Droid price: "), std::string::npos);
  gametest::QuietLog quiet;
  // The capture has to see the error even though QuietLog has switched the console off.
  engine::LogCapture log;
  std::ostringstream none;
  // An unknown report name gives exit code 2, and the explanation goes to the log, leaving the
  // output stream empty.
  EXPECT_EQ(game::GameBoot::Report("profit", kAssets, none), 2);
  EXPECT_TRUE(none.str().empty());
  EXPECT_TRUE(log.Contains("Unknown report \"profit\"", engine::LogLevel::Error));
}

// The campaign as shipped: its shape is what the map, the bosses and the rainbow rules expect.
TEST(ShippedSettingsTest, CampaignHasElevenLevelsWithBossesAtTwoSixAndTen) {
  std::string error;
  auto settings = GameSettingsInstaller::Load(kAssets, error);
  ASSERT_NE(settings, nullptr) << error;
  const auto& levels = settings->levelSettings.levels;
  ASSERT_EQ(levels.size(), 11u);
  int rainbowLevels = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const game::LevelSettings* level = levels[i].Get();
    // ASSERT leaves the test here on a null level; the lines below dereference the pointer.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level-" + std::to_string(i));
    EXPECT_EQ(level->IsBossLevel(), i == 2 || i == 6 || i == 10) << level->Name();
    EXPECT_GT(level->MaxCoins(), 0) << level->Name();
    // The flag adds 0 or 1, giving the number of levels that can supply a rainbow. A collected
    // level never offers a second one, so this number is also the most a player can gather.
    rainbowLevels += level->DropsRainbow();
  }
  EXPECT_GE(rainbowLevels, settings->rainbowsSettings.RainbowsControllerSettings.RainbowsRequired())
      << "the candy level must be reachable";
  ASSERT_NE(settings->levelSettings.CandyLevel(), nullptr);
  ASSERT_NE(settings->levelSettings.IntroLevel(), nullptr);
  EXPECT_EQ(settings->levelSettings.CandyLevel()->Name(), "CandyLevel");
  EXPECT_EQ(settings->levelSettings.IntroLevel()->Name(), "IntroLevel");

  const auto& u = settings->upgradesSettings.MaxSettings;
  EXPECT_EQ(u.Droid().MaxUpgrade(), 2) << "levels above 2 switch the drone off";
  EXPECT_EQ(u.PowerupSpawnRate().MaxUpgrade(), 5) << "the spawn chance reaches certainty at 5";
  // Each life pool upgrade is taken as one point of health: the default plus all upgrades must
  // land exactly on the maximum, neither short of it nor above it.
  EXPECT_EQ(settings->playerSettings.BaseSettings.DefaultHealth() + u.LifePool().MaxUpgrade(),
            settings->playerSettings.BaseSettings.MaxHealth())
      << "full durability starts at the healing cap";

  // The standard contracts pay for every upgrade: a player who finishes them can max the ship.
  long long income = 0, cost = 0;
  for (const auto& level : levels) income += level.Get()->MaxCoins();
  // Upgrade i costs the price at index i, so a maximum of 2 reads prices 0 and 1 and ignores later
  // ones. Income above counts the standard levels alone; the candy and intro payouts may not be
  // needed to afford everything.
  for (const auto* item : {&u.weapon, &u.cargos, &u.droid, &u.lifePool, &u.powerupSpawnRate, &u.magnet})
    for (int i = 0; i < item->MaxUpgrade(); ++i) cost += item->GetPriceOfUpgrade(i);
  EXPECT_GE(income, cost);
}

TEST(ShippedSettingsTest, ApplicationContainerStartsFromTheShippedAssets) {
  gametest::QuietLog quiet;
  engine::Runtime runtime;
  auto store = engine::KeyValueStore::OpenInMemory();
  engine::Input input;
  game::EngineServices services{runtime, *store, input, kAssets};
  engine::LogCapture log;
  {
    // The inner scope destroys the container while the runtime, store and input it was given still
    // exist. The log capture outlives it too, so the final error count includes whatever tear-down
    // logs.
    engine::DiContainer app;
    game::GameBoot::InstallApplicationContainer(app, services);
    app.Start();
    EXPECT_TRUE(log.Contains("PROJECT INSTALL", engine::LogLevel::Warning));
    auto& levels = app.Resolve<game::LevelController>();
    EXPECT_EQ(levels.StandardLevelsCount(), 11);
    // Compares addresses, not contents: the controller must hand out the very level record held by
    // the settings.
    EXPECT_EQ(levels.LevelSettings()[2], app.Resolve<game::LevelController::Settings>().levels[2].Get());
    EXPECT_EQ(&app.Resolve<engine::SceneManager>(), &runtime.Scenes());
    // Scenes go before the application container, since their own containers depend on it.
    runtime.Scenes().UnloadAll();
  }
  EXPECT_EQ(log.CountErrors(), 0);
}

// Gives each test a private folder with copies of the shipped level files. The shipped settings
// text is held only in memory; a test that wants it on disk, whole or altered, writes it itself.
class BadSettingsTest : public ::testing::Test {
public:
  BadSettingsTest() {
    dir = fs::temp_directory_path() /
          ("nf-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left behind. The copy below uses no overwrite option
    // and would throw on a file that already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "settings" / "levels");
    for (const auto& entry : fs::directory_iterator(kAssets / "settings" / "levels"))
      fs::copy_file(entry.path(), dir / "settings" / "levels" / entry.path().filename());
    std::ifstream in(kAssets / "settings" / "GameSettings.json");
    std::stringstream ss;
    ss << in.rdbuf();
    shipped = ss.str();
  }
  ~BadSettingsTest() override { fs::remove_all(dir); }

  // Replaces the whole file. The stream closes on return, so the text is on disk before the loader
  // opens it. The target folder must already exist, because ofstream does not create one.
  void Write(const fs::path& relative, const std::string& text) {
    std::ofstream out(dir / relative, std::ios::trunc);
    out << text;
  }
  // Changes the first match only, in its own copy of the text, so `shipped` stays intact. A
  // missing fragment fails the test instead of silently writing undamaged settings; EXPECT is used
  // because ASSERT cannot return from a function with a result.
  std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the shipped settings no longer hold " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  fs::path dir;
  std::string shipped;
};

// Every case runs through the same loop: restore the folder, apply one damage, load, then look for
// each expected fragment in the error. The fragments are searched for separately, so their order
// in the message is free.
TEST_F(BadSettingsTest, EveryProblemNamesItsFileAndField) {
  const struct {
    const char* what;
    std::function<void(BadSettingsTest&)> damage;
    std::vector<std::string> expected;
  } cases[] = {
      {"unparsable settings",
       [](BadSettingsTest& t) { t.Write("settings/GameSettings.json", "{ \"playerSettings\": "); },
       {"GameSettings.json", "line"}},
      {"a level asset that is missing",
       [](BadSettingsTest& t) { fs::remove(t.dir / "settings" / "levels" / "CandyLevel.json"); },
       {"CandyLevel.json"}},
      {"a level field out of range",
       [](BadSettingsTest& t) { t.Write("settings/levels/IntroLevel.json", "{ \"duration\": 400 }"); },
       {"IntroLevel.json", "duration"}},
      {"an unknown field",
       [](BadSettingsTest& t) {
         // The misspelled key has to be reported with its full dotted path, not just as a bare
         // name.
         t.Write("settings/GameSettings.json", t.Replace(t.shipped, "\"maxHealth\"", "\"maxHelth\""));
       },
       {"GameSettings.json", "playerSettings.BaseSettings.maxHelth", "unknown field"}},
      {"a price table shorter than its maximum",
       [](BadSettingsTest& t) {
         // This is the droid's table. Its shipped maximum is 2, so a single price leaves the
         // second upgrade without one.
         t.Write("settings/GameSettings.json", t.Replace(t.shipped, "[150, 400]", "[150]"));
       },
       {"GameSettings.json", "upgradesSettings.MaxSettings.droid.pricesPerUpgrade"}},
      {"no candy level",
       [](BadSettingsTest& t) {
         t.Write("settings/GameSettings.json",
                 t.Replace(t.shipped, "\"candyLevel\": \"CandyLevel\"", "\"candyLevel\": null"));
       },
       {"levelSettings.candyLevel", "names no level asset"}},
      {"a level name that leaves its folder",
       [](BadSettingsTest& t) {
         // Level names become file names, so one containing path steps must be refused as a name.
         // The entry is the tenth in the list and is reported by its zero-based index, 9.
         t.Write("settings/GameSettings.json", t.Replace(t.shipped, "\"Level-9\",", "\"../../secrets\","));
       },
       {"levelSettings.levels[9]", "is not a level asset name"}},
      {"comic thresholds out of order",
       [](BadSettingsTest& t) {
         // 25 after 3 is fine, but 10 after 25 falls, so the error must point at index 2, the
         // first entry that breaks the order.
         t.Write("settings/GameSettings.json", t.Replace(t.shipped, "[3, 10, 25, 50]", "[3, 25, 10]"));
       },
       {"cargosToTriggerPillComics[2]", "ascending"}},
  };
  for (const auto& c : cases) {
    // Undoes the previous case. Without this the deleted CandyLevel.json or the altered
    // IntroLevel.json would still be there, and a later case could fail for the wrong reason.
    Write("settings/GameSettings.json", shipped);
    for (const auto& entry : fs::directory_iterator(kAssets / "settings" / "levels"))
      fs::copy_file(entry.path(), dir / "settings" / "levels" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    // The levels that keep their record in their level file.
    fs::create_directories(dir / "levels");
    for (const auto& entry : fs::directory_iterator(kAssets / "levels"))
      fs::copy_file(entry.path(), dir / "levels" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    c.damage(*this);
    std::string error;
    // A null result and a filled error text go together: the caller learns the cause only through
    // `error`.
    EXPECT_EQ(GameSettingsInstaller::Load(dir, error), nullptr) << c.what;
    for (const std::string& part : c.expected)
      EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;

    std::ostringstream out;
    {
      gametest::QuietLog quiet;
      // The report command meets the same damage and must return 2 before it writes anything to
      // the stream.
      EXPECT_EQ(game::GameBoot::Report("income", dir, out), 2) << c.what;
    }
    EXPECT_TRUE(out.str().empty()) << c.what;
  }
}

TEST_F(BadSettingsTest, ApplicationStartUpRefusesBadSettings) {
  fs::remove(dir / "settings" / "GameSettings.json");
  engine::Runtime runtime;
  auto store = engine::KeyValueStore::OpenInMemory();
  engine::Input input;
  game::EngineServices services{runtime, *store, input, dir};
  engine::DiContainer app;
  // The exception is due from the install call, before any Start. Only std::runtime_error is
  // caught; another type would escape and fail the test.
  try {
    game::GameBoot::InstallApplicationContainer(app, services);
    FAIL() << "bad settings must stop the start-up";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("GameSettings.json"), std::string::npos) << e.what();
  }
}

}  // namespace
