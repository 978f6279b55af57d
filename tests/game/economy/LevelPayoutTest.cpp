// Paying a finished play under the level's contract, the passengers' fares, the all-star bonus,
// and the whole-coin ceilings. Each play runs in a real "Game" scene started through
// LevelController, with the coins of the play collected by a real magnetic-coin controller and
// the passengers seated in real rows.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Player.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/economy/CoinWallet.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/economy/LevelFinisherCoinSaver.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/CargoRow.h"
#include "game/passengers/PassengerComponents.h"

namespace {

using Brenvik::MagneticCoin::MagneticCoin;
using Brenvik::MagneticCoin::MagneticCoinsController;
using game::LevelCoinsRetriever;
using game::LevelFinisherCoinSaver;

class LevelPayoutTest : public ::testing::Test {
protected:
  LevelPayoutTest() {
    game::RegisterEconomyComponents(engine::ComponentRegistry::Default());
    game::RegisterPassengerComponents(engine::ComponentRegistry::Default());
    auto& fares = world.settings->incomeSettings.CargoCoins;
    fares.coinsPerEconomyCargo = 5;
    fares.coinsPerFirstClassCargo = 25;
    auto& cargo = world.settings->playerSettings.CargoSettings;
    cargo.defaultCargoCount = 3;
    cargo.coinsPerCargoOverCapacity = 4;
    // Level-3 and Level-4 carry fare multipliers; the others pay the plain fares.
    Multiply(3, 1.5f);
    Multiply(4, 1.1f);
    world.AddStandardScenes();
    world.StartApp();
  }
  void Multiply(int index, float coinMultiplier) {
    auto level = std::make_shared<game::LevelSettings>(*world.settings->levelSettings.levels[static_cast<size_t>(index)].Get());
    level->coinMultiplier = coinMultiplier;
    world.settings->levelSettings.levels[static_cast<size_t>(index)] =
        game::LevelSettingsHandle(std::shared_ptr<const game::LevelSettings>(std::move(level)));
  }
  ~LevelPayoutTest() override { EndPlay(); }

  // Starts level `index` and gives the play's scene a ship, the coin controller and the two
  // economy services, wired as the game scene wires them, and passenger rows of `seats` seats each
  // (none: a scene without rows).
  void StartPlay(int index, std::vector<int> seats = {}) {
    EndPlay();
    world.Resolve<game::LevelController>().StartLevel(index);
    ASSERT_TRUE(world.StepUntil([&] {
      return world.IsLoaded(game::SceneController::LevelSceneName(index)) && world.Resolve<game::SceneController>().CanTransition();
    }));
    engine::Scene* game = world.runtime.Scenes().GetScene("Game");
    ASSERT_NE(game, nullptr);

    engine::GameObject* shipObject = game->CreateObject("Ship");
    shipObject->SetActive(false);
    ship = shipObject->AddComponent<game::Player>();
    engine::GameObject* coinObject = game->CreateObject("Coin");
    coinObject->SetActive(false);
    auto* coin = coinObject->AddComponent<MagneticCoin>();
    engine::GameObject* coinsObject = game->CreateObject("MagneticCoins");
    coinsObject->SetActive(false);
    coins = coinsObject->AddComponent<MagneticCoinsController>();
    coins->coinTemplate = coin;

    play = std::make_unique<engine::DiContainer>(game->Container());
    play->BindInstance(ship);
    play->BindInstance(coins);
    cargo = seats.empty() ? nullptr : MakeRows(*game, seats);
    if (cargo) play->BindInstance(cargo);
    play->BindInterfacesAndSelfTo<LevelCoinsRetriever>().AsSingle();
    play->BindInterfacesAndSelfTo<LevelFinisherCoinSaver>().AsSingle();
    play->Inject(*ship);
    if (cargo) {
      play->Inject(*cargo);
      cargo->gameObject().SetActive(true);
      cargo->Initialize();  // boarding
    }
    play->Start();
    shipObject->SetActive(true);
    coinsObject->SetActive(true);
    world.Step();
  }
  game::CargoController* MakeRows(engine::Scene& scene, const std::vector<int>& seats) {
    auto makeTemplate = [&](const char* name, bool firstClass) {
      engine::GameObject* go = scene.CreateObject(name);
      go->SetActive(false);
      auto* passenger = go->AddComponent<game::Cargo>();
      passenger->isFirstClass = firstClass;
      return passenger;
    };
    engine::GameObject* root = scene.CreateObject("Cargo");
    root->SetActive(false);
    auto* controller = root->AddComponent<game::CargoController>();
    controller->basicCargoTemplate = makeTemplate("Economy", false);
    controller->lastCargoTemplate = makeTemplate("First Class", true);
    for (size_t r = 0; r < seats.size(); ++r) {
      engine::GameObject* rowObject = scene.CreateObject("Row " + std::to_string(r));
      rowObject->SetParent(root, false);
      auto* row = rowObject->AddComponent<game::CargoRow>();
      for (int i = 0; i < seats[r]; ++i) {
        engine::GameObject* seat = scene.CreateObject("Seat " + std::to_string(i));
        seat->SetParent(rowObject, false);
        seat->transform().SetLocalPosition({0.5f * static_cast<float>(r), -0.5f * static_cast<float>(i + 1), 0});
        row->cargoPositions.emplace_back(&seat->transform());
      }
      controller->rows.emplace_back(row);
    }
    return controller;
  }
  void EndPlay() {
    if (play) play->Dispose();
    play.reset();
  }
  // Coins flown into the ship during the play.
  void Collect(int n) {
    coins->SpawnCoins(n, {0, 0}, &ship->gameObject());
    world.Step();
    ASSERT_EQ(coins->CoinsCollected(), n);
  }
  int Wallet() { return world.Resolve<game::CoinWallet>().Coins(); }
  LevelFinisherCoinSaver& Saver() { return play->Resolve<LevelFinisherCoinSaver>(); }
  LevelCoinsRetriever& Retriever() { return play->Resolve<LevelCoinsRetriever>(); }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  engine::LogCapture log;
  std::unique_ptr<engine::DiContainer> play;
  game::Player* ship = nullptr;
  MagneticCoinsController* coins = nullptr;
  game::CargoController* cargo = nullptr;
};

// Level-0 has a contract of 100 coins in the test world.
TEST_F(LevelPayoutTest, APlayPaysOnlyItsImprovementUpToTheContract) {
  struct Case {
    const char* what;
    int storedBest;  // -1: the level was never paid
    int earned;
    int paid;
    int bestAfter;
  } cases[] = {
      {"a first play", -1, 60, 60, 60},
      {"better than the best", 60, 90, 30, 90},
      {"a replay earning less", 90, 85, 0, 90},
      {"equal to the best", 90, 90, 0, 90},
      {"beyond the contract", 60, 150, 40, 100},
      {"a finished contract", 100, 130, 0, 100},
      // The best came from a larger contract than today's: no negative payout, the best stays.
      {"a best above a lowered contract", 150, 200, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.storedBest >= 0) world.store->SetInt("coins-per-level0", c.storedBest);
    StartPlay(0);
    Collect(c.earned);
    const int before = Wallet();
    log.Clear();
    Saver().AddVictoryCoins(false);
    EXPECT_EQ(Wallet() - before, c.paid);
    EXPECT_EQ(world.store->GetInt("coins-per-level0", -1), c.bestAfter);
    EXPECT_EQ(log.Contains("Current coins: "), c.paid > 0) << "the wallet logs only a real payment";
  }
}

TEST_F(LevelPayoutTest, ThePassengersOnBoardPayTheirFaresTimesTheLevelsMultiplierInWholeCoins) {
  struct Case {
    const char* what;
    int level;
    std::vector<int> seats;
    int pickUps;
    int economy, firstClass, overCapacity;
  } cases[] = {
      // Three passengers, none on a last seat: 3 x 5 x 1.5 = 22.5.
      {"three economy at 1.5", 3, {4}, 0, 23, 0, 0},
      // A row of three: the third passenger takes the last seat and flies first class.
      {"two economy and one first class at 1.5", 3, {3}, 0, 15, 38, 0},
      // Two of each after a pick-up; 1.1 x 10 and 1.1 x 50 would pay 12 and 56 without rounding.
      {"a pick-up at 1.1", 4, {2, 2}, 1, 11, 55, 0},
      // Every seat taken: the next two pick-ups ride standing at 4 coins each.
      {"over capacity at the plain fare", 0, {3}, 2, 10, 25, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartPlay(c.level, c.seats);
    for (int i = 0; i < c.pickUps; ++i) cargo->TryAddCargo();
    Collect(6);
    EXPECT_EQ(Retriever().GetEconomyCargoCoins(), c.economy);
    EXPECT_EQ(Retriever().GetFirstClassCargoCoins(), c.firstClass);
    EXPECT_EQ(Retriever().GetOverCapacityCargoCoins(), c.overCapacity);
    EXPECT_EQ(Retriever().GetAllCargoCoins(), c.economy + c.firstClass + c.overCapacity);
    EXPECT_EQ(Retriever().GetCurrentCoins(), 6 + c.economy + c.firstClass + c.overCapacity);
  }
}

TEST_F(LevelPayoutTest, ALossPaysTheCollectedCoinsUnderTheSameContract) {
  world.store->SetInt("coins-per-level1", 50);
  StartPlay(1, {3, 3});  // contract 200
  Collect(70);
  ASSERT_GT(Retriever().GetAllCargoCoins(), 0);
  ship->Destroy();
  EXPECT_EQ(Retriever().GetAllCargoCoins(), 0) << "no fares once the ship is destroyed";
  EXPECT_EQ(Retriever().GetCurrentCoinsWithBonus(), 88);
  Saver().AddLoseCoins();
  EXPECT_EQ(Wallet(), 20) << "the 70 collected, less the best of 50 already credited";
  EXPECT_EQ(world.store->GetInt("coins-per-level1", -1), 70);
}

TEST_F(LevelPayoutTest, AThreeStarWinOffersTheCoinsWithTheBonusRoundedUpToWholeCoins) {
  struct Case {
    float bonus;
    int collected;
    int withBonus;
  } cases[] = {
      {0.25f, 41, 52},  // 51.25
      {0.1f, 10, 11},   // 1.1 x 10 is a hair above 11 in binary floats
      {0.3f, 10, 13},
      {0.0f, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus);
    world.settings->incomeSettings.CargoCoins.allStarBonusMultiplier = c.bonus;
    world.store->SetInt("coins-per-level2", 0);  // contract 300
    StartPlay(2);
    Collect(c.collected);
    EXPECT_EQ(Retriever().GetCurrentCoins(), c.collected);
    EXPECT_EQ(Retriever().GetCurrentCoinsWithBonus(), c.withBonus);
    const int before = Wallet();
    Saver().AddVictoryCoins(true);
    EXPECT_EQ(Wallet() - before, c.withBonus);
  }
}

TEST(WholeCoinsTest, CeilingsOfFloatProductsIgnoreBinaryNoise) {
  const struct {
    float factor;
    long long amount;
    int expected;
  } cases[] = {
      {1.5f, 15, 23},  // 3 economy passengers at 5 coins
      {1.1f, 10, 11}, {1.1f, 30, 33}, {0.7f, 10, 7},
      {1.0f, 0, 0},   {2.0f, 21, 42}, {1.25f, 3, 4},  // a real fraction of a coin is still paid up
      {0.0f, 50, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LevelCoinsRetriever::CeilingOfProduct(c.factor, c.amount), c.expected) << c.factor << " x " << c.amount;
}

}  // namespace
