/*
 * Plays a level from loading to its end for the tests. The constructor only registers builder
 * functions; they run when the scenes load and fill the fixture's pointers, which are null until
 * then. A test first sets `content` and the settings, then calls Start, which starts the
 * application, loads the level and steps until the game scene is usable. From then on InGame gives
 * the scene's services, and the helpers collect coins, lose a passenger or wait for the win.
 */
#pragma once
// A level in the game scene as the program builds it: the application container, a code-built
// "Game" scene with both of its installers (the ship with movement, guns and shield, one row of
// two seats, the magnetic coins, the level finisher, the death counting, a 2 s fly-out and the
// HUD), and a level
// scene on top holding the objective marks a test asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/InvulnerabilityController.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerGunController.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/ShieldController.h"
#include "game/core/GameBoot.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameInstallers.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/core/LevelWonSignal.h"
#include "game/core/SceneController.h"
#include "game/economy/DeathCounterUpdater.h"
#include "game/economy/LevelFinisher.h"
#include "game/economy/LevelFinisherAnimator.h"
#include "game/economy/LevelFinisherInstaller.h"
#include "game/economy/LevelLostController.h"
#include "game/economy/LevelWonController.h"
#include "game/economy/ObjectiveTarget.h"
#include "game/economy/TransformMover.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/CargoRow.h"
#include "game/story/CoinFlowVisualizer.h"
#include "game/story/PlayerUI.h"

namespace levelend_test {

using Brenvik::MagneticCoin::MagneticCoin;
using Brenvik::MagneticCoin::MagneticCoinsController;
using engine::GameObject;
using engine::Scene;
using game::LevelController;
using Strings = std::vector<std::string>;

// What a level scene holds for a test: objective marks, each with its enemy or without.
struct LevelContent {
  // BuildLevel reads this while the level loads, so a test must fill it in before Start; later
  // changes have no effect on a scene already built.
  int marksWithEnemy = 0;
  bool markWithoutEnemy = false;
};

class GameSceneFixture : public ::testing::Test {
protected:
  GameSceneFixture() {
    // Pools copy through the registry.
    engine::RegisterUiComponents(engine::ComponentRegistry::Default());
    game::GameBoot::RegisterComponents(engine::ComponentRegistry::Default());
    world.AddStandardScenes();
    world.AddScene("Game",
                   [this](Scene& scene, std::vector<engine::Component*>& installers) { BuildGame(scene, installers); });
    // Both level names share one builder, so an intro level holds the same content as Level-0.
    auto level = [this](Scene& scene, std::vector<engine::Component*>&) { BuildLevel(scene); };
    world.AddScene("Level-0", level);
    world.AddScene("IntroLevel", level);
  }

  // The game scene: the ship (movement, guns, shield) with one row of two seats (the second first
  // class) that boards two passengers, the magnetic coins, the finisher, the fly-out (0.5 s to the
  // centre, 0.2 s before the warp: 2 s in all) and the HUD.
  void BuildGame(Scene& scene, std::vector<engine::Component*>& installers) {
    GameObject* context = scene.CreateObject("SceneContext");
    auto* gameInstallers = context->AddComponent<game::GameInstallers>();
    auto* finisherInstaller = context->AddComponent<game::LevelFinisherInstaller>();
    // The caller gets both installers through this list, yet their fields are filled at the end of
    // this function, so they may be run only after it returns.
    installers = {gameInstallers, finisherInstaller};

    GameObject* shipObject = scene.CreateObject("Ship");
    auto* body = shipObject->AddComponent<engine::Rigidbody2D>();
    ship = shipObject->AddComponent<game::Player>();
    movement = shipObject->AddComponent<game::PlayerMovement>();
    movement->player = ship;
    movement->playerBody = body;
    auto* guns = shipObject->AddComponent<game::PlayerGunController>();
    auto* shield = shipObject->AddComponent<game::ShieldController>();

    GameObject* economy = scene.CreateObject("Economy");
    // Inactive because it is a template to board passengers from, not a passenger itself.
    economy->SetActive(false);
    auto* basic = economy->AddComponent<game::Cargo>();
    GameObject* first = scene.CreateObject("FirstClass");
    first->SetActive(false);
    auto* firstClass = first->AddComponent<game::Cargo>();
    firstClass->isFirstClass = true;
    GameObject* cargoObject = scene.CreateObject("Cargo");
    cargoObject->SetParent(shipObject, false);
    cargo = cargoObject->AddComponent<game::CargoController>();
    cargo->basicCargoTemplate = basic;
    cargo->lastCargoTemplate = firstClass;
    GameObject* rowObject = scene.CreateObject("Row");
    rowObject->SetParent(cargoObject, false);
    auto* row = rowObject->AddComponent<game::CargoRow>();
    for (int s = 0; s < 2; ++s) {
      GameObject* seat = scene.CreateObject("Seat " + std::to_string(s));
      seat->SetParent(rowObject, false);
      // Seat 0 lies 0.5 below the row and seat 1 lies 1.0 below, so the later seat is the one
      // further back.
      seat->transform().SetLocalPosition({0, -0.5f * static_cast<float>(s + 1), 0});
      row->cargoPositions.emplace_back(&seat->transform());
    }
    cargo->rows.emplace_back(row);

    GameObject* coinObject = scene.CreateObject("CoinTemplate");
    coinObject->SetActive(false);
    auto* coin = coinObject->AddComponent<MagneticCoin>();
    coin->settings.spreadVelocity = 0;
    coin->settings.constantSpeedY = 0;
    // With no spread and a reach of 0.5, coins dropped on the ship are within reach from the
    // start, which CollectCoins counts on.
    coin->settings.collectDistance = 0.5f;
    GameObject* coinsObject = scene.CreateObject("MagneticCoins");
    coins = coinsObject->AddComponent<MagneticCoinsController>();
    coins->coinTemplate = coin;
    coins->defaultCoinPoolSize = 4;

    finisher = scene.CreateObject("LevelFinisher")->AddComponent<game::LevelFinisher>();
    scene.CreateObject("DeathCounterUpdater")->AddComponent<game::DeathCounterUpdater>();
    GameObject* center = scene.CreateObject("Center");
    center->transform().SetPosition({0, -1, 0});
    GameObject* space = scene.CreateObject("OutOfSpace");
    space->transform().SetPosition({0, 7, 0});
    auto* toCenter = scene.CreateObject("ToCenter")->AddComponent<game::TransformMover>();
    // Both movers move the same ship transform, one after the other: to y = -1 first, then to y =
    // 7.
    toCenter->moveTransform = &shipObject->transform();
    toCenter->targetTransform = &center->transform();
    toCenter->duration = 0.5f;
    auto* outOfSpace = scene.CreateObject("OutOfSpaceMover")->AddComponent<game::TransformMover>();
    outOfSpace->moveTransform = &shipObject->transform();
    outOfSpace->targetTransform = &space->transform();
    outOfSpace->duration = 0.5f;

    // The HUD: six hit-point icons, the shield image, the coin count and its floating texts.
    GameObject* hudObject = scene.CreateObject("HUD");
    hud = hudObject->AddComponent<game::PlayerUI>();
    for (int i = 0; i < 6; ++i) {
      GameObject* icon = scene.CreateObject("Icon " + std::to_string(i));
      icon->SetParent(hudObject, false);
      hud->healthParts.emplace_back(icon);
    }
    GameObject* shieldObject = scene.CreateObject("Shield");
    shieldObject->SetParent(hudObject, false);
    // The fixture keeps its own pointer to the image the HUD shows, so a test can read it
    // directly.
    hud->shieldImage = shieldImage = shieldObject->AddComponent<engine::Image>();
    shieldImage->fillAmount = 1;
    hud->maxFillAmount = 0.8f;
    GameObject* goldObject = scene.CreateObject("Gold");
    goldObject->SetParent(hudObject, false);
    hud->goldText = goldText = goldObject->AddComponent<engine::Text>();
    GameObject* flowObject = scene.CreateObject("Flow");
    flowObject->SetParent(hudObject, false);
    flowObject->AddComponent<engine::RectTransform>();
    flow = flowObject->AddComponent<game::CoinFlowVisualizer>();
    GameObject* flowTemplate = scene.CreateObject("Template");
    flowTemplate->SetParent(flowObject, false);
    flowTemplate->SetActive(false);
    flowTemplate->AddComponent<engine::RectTransform>();
    flow->coinTextTemplate = flowTemplate->AddComponent<engine::Text>();
    flow->viewDelay = 0.25f;
    hud->coinFlowVisualizer = flow;

    // Wired last, when every component these fields point to exists.
    gameInstallers->player = ship;
    gameInstallers->playerUI = hud;
    gameInstallers->cargoController = cargo;
    gameInstallers->shieldController = shield;
    gameInstallers->playerGunController = guns;
    finisherInstaller->levelFinisher = finisher;
    finisherInstaller->toCenterMover = toCenter;
    finisherInstaller->outOfSpaceMover = outOfSpace;
    // The delays are raised to whole seconds like the first move: 0.5 becomes 1, 0.2 becomes 1 and
    // 0 stays 0, which makes the 2 s.
    finisherInstaller->animatorSettings = {0.2f, 0};
    finisherInstaller->playerMovement = movement;
    finisherInstaller->playerGunController = guns;
    finisherInstaller->magneticCoinsController = coins;
  }

  void BuildLevel(Scene& scene) {
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>();
    // Drops pointers from an earlier load of the level, so that entry i is the enemy of mark i in
    // the scene being built.
    enemies.clear();
    for (int i = 0; i < content.marksWithEnemy; ++i) {
      GameObject* enemyObject = scene.CreateObject("Enemy " + std::to_string(i));
      enemies.push_back(enemyObject->AddComponent<game::EnemySpaceObject>());
      scene.CreateObject("Skull " + std::to_string(i))->AddComponent<game::ObjectiveTarget>()->enemySpaceObject =
          enemies.back();
    }
    // This mark's enemy pointer is left unset; the stars tests expect it to count as destroyed.
    if (content.markWithoutEnemy) scene.CreateObject("Lone Skull")->AddComponent<game::ObjectiveTarget>();
  }

  // Starts Level-0 (or the intro level) and waits until both scenes run.
  void Start(bool intro = false) {
    // An ASSERT ends only the function it stands in, not the calling test, and needs a function
    // returning void, as Start, CollectCoins and LosePassenger do.
    StartLoading(intro);
    // `finisher` is null until BuildGame has run, so the wait cannot end before the game scene is
    // built, whatever the scene controller reports.
    ASSERT_TRUE(world.StepUntil([&] { return world.Resolve<game::SceneController>().CanTransition() && finisher; }));
    world.Step(4);
    game_ = world.runtime.Scenes().GetScene("Game");
    ASSERT_NE(game_, nullptr);
    ASSERT_EQ(cargo->CargosLive(), 2) << "default settings board two passengers";
  }
  // Starts the application (once; tests may change world.settings before) and the level's load.
  void StartLoading(bool intro = false) {
    // The flag lets a test call this again for another load without starting the application
    // twice.
    if (!appStarted) world.StartApp();
    appStarted = true;
    intro ? levels().StartIntroLevel() : levels().StartLevel(0);
  }
  template <class T>
  T& InGame() {
    // `game_` is set near the end of Start, so this must not be called earlier: the pointer would
    // be null.
    return game_->Container()->Resolve<T>();
  }
  LevelController& levels() { return world.Resolve<LevelController>(); }
  // Collects `n` coins: dropped on the ship, they are collected in the next frames.
  void CollectCoins(int n) {
    // The target is relative to the count before the call, so the helper works again after earlier
    // collections. It fails if 30 steps pass without the exact sum.
    const int before = coins->CoinsCollected();
    coins->SpawnCoins(n, {ship->transform().Position().x, ship->transform().Position().y}, &ship->gameObject());
    ASSERT_TRUE(world.StepUntil([&] { return coins->CoinsCollected() == before + n; }, 30));
  }
  // Kills the passenger in the last seat taken (no one behind it comes loose).
  void LosePassenger() {
    const auto& row = cargo->rows[0]->Cargos();
    // Calling back() on an empty row is undefined behaviour, so this check has to come first.
    ASSERT_FALSE(row.empty());
    row.back()->DamageCargo();
    world.Step();
  }
  bool WinSaved() {
    // The fixture never sets `onLevelWon`: a test must subscribe to OnLevelWon and set it, or this
    // gives up after 400 steps and returns false. HasStarted alone would already hold while the
    // fly-out runs.
    return world.StepUntil([&] { return InGame<game::LevelWonController>().HasStarted() && onLevelWon; }, 400);
  }

  // Declared before the world, so it is built earlier and destroyed later and covers the world's
  // setup and teardown.
  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  LevelContent content;
  Scene* game_ = nullptr;
  // Filled by BuildGame, these point to components the scene owns; they are of no use once that
  // scene is gone.
  game::Player* ship = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::CargoController* cargo = nullptr;
  MagneticCoinsController* coins = nullptr;
  game::LevelFinisher* finisher = nullptr;
  game::PlayerUI* hud = nullptr;
  engine::Image* shieldImage = nullptr;
  engine::Text* goldText = nullptr;
  game::CoinFlowVisualizer* flow = nullptr;
  std::vector<game::EnemySpaceObject*> enemies;
  bool onLevelWon = false;
  bool appStarted = false;
};

}  // namespace levelend_test
