/*
 * Checks how the dependency containers of scenes nest: a level scene looks in its own container,
 * then in that of "Game", then in the application's, while a menu scene hangs directly below the
 * application. The fixture registers scenes built in code and holding small probe components,
 * whose Inject stores whatever the container hands out. A test loads a scene, lets the load
 * settle, finds the probe and compares what it received. Other tests follow the time scale and the
 * log as "Game" comes and goes, provoke two load errors, and check that settings already bound are
 * kept. Scenes and extra application bindings are registered before StartApp.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Installer.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/BossActivatedSignal.h"
#include "game/core/CargoRemovedSignal.h"
#include "game/core/GameBoot.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameInstallers.h"
#include "game/core/GamePauser.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/core/LevelWonSignal.h"
#include "game/core/RainbowCollectedSignal.h"
#include "game/core/SceneController.h"

namespace {

using gametest::GameTestWorld;
using Names = std::vector<std::string>;

// Stand-ins for a service with an interface that the intro level replaces in its scene.
class IRetriever {
public:
  virtual ~IRetriever() = default;
  // Tells which binding won, as both implementations are reached through the same interface.
  virtual std::string Who() const = 0;
};
// Bound in the application container. The Interfaces list is what lets BindInterfacesAndSelfTo
// register it under IRetriever as well as under its own type.
class AppRetriever : public IRetriever {
public:
  using Interfaces = engine::TypeList<IRetriever>;
  std::string Who() const override { return "application"; }
};
// Bound by the "Game" scene under the same interface, so inside a level it hides the application's
// retriever.
class SceneRetriever : public IRetriever {
public:
  using Interfaces = engine::TypeList<IRetriever>;
  std::string Who() const override { return "scene"; }
};
struct Mover {
  std::string name;
};

// Declared early because the installer names it in a binding condition before the class is
// defined.
class WinController;

// Installer placed in "Game": the scene's own retriever, a mover by id and one only for WinController.
class TestGameInstaller : public engine::Component, public engine::Installer {
public:
  void InstallBindings(engine::DiContainer& c) override {
    c.BindInterfacesAndSelfTo<SceneRetriever>().AsSingle();
    // Three bindings share the type Mover and are told apart by id or by receiver. A plain request
    // matches none of them unless it comes from WinController.
    c.Bind<Mover>().WithId("toCenterMover").FromInstance(&toCenter);
    c.Bind<Mover>().WithId("outOfSpaceMover").FromInstance(&outOfSpace);
    c.Bind<Mover>().FromInstance(&onlyForWin).WhenInjectedInto<WinController>();
  }
  // The container is given pointers to these members, so they are only good while the installer
  // component lives.
  Mover toCenter{"toCenter"}, outOfSpace{"outOfSpace"}, onlyForWin{"onlyForWin"};
};

class Consumer : public engine::Component {
public:
  void Inject(engine::Injector& in) override {
    // Get demands a binding, and a missing one makes the scene load fail, which a test below
    // relies on. TryGet leaves the pointer null instead.
    in.Get(retriever);
    in.Get(appRetriever);
    in.TryGet(anyMover);
  }
  IRetriever* retriever = nullptr;
  AppRetriever* appRetriever = nullptr;
  Mover* anyMover = nullptr;
};

class WinController : public engine::Component {
public:
  void Inject(engine::Injector& in) override {
    // The plain request is answered by the binding reserved for this class; the two requests by id
    // are answered by the shared ones.
    in.Get(mover);
    in.GetId(toCenter, "toCenterMover");
    in.GetId(outOfSpace, "outOfSpaceMover");
  }
  Mover* mover = nullptr;
  Mover* toCenter = nullptr;
  Mover* outOfSpace = nullptr;
};

// Returns null when the scene is not loaded or holds no such component. Inactive objects are
// searched too, otherwise the switched-off "Finisher" would not be found.
template <class T>
T* FindIn(GameTestWorld& world, const std::string& scene) {
  engine::Scene* s = world.runtime.Scenes().GetScene(scene);
  if (s == nullptr) return nullptr;
  for (const auto& root : s->Roots())
    if (T* t = root->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

class ContainerTest : public ::testing::Test {
protected:
  ContainerTest() {
    world.AddStandardScenes();
    world.AddScene("Game", [](engine::Scene& scene, std::vector<engine::Component*>& installers) {
      auto* context = scene.CreateObject("SceneContext");
      // Both components go into the installer list, so the game's real bindings and the test's
      // extra ones end up in the same scene container.
      installers.push_back(context->AddComponent<game::GameInstallers>());
      installers.push_back(context->AddComponent<TestGameInstaller>());
    });
    world.AddScene("Level-3", [](engine::Scene& scene, std::vector<engine::Component*>&) {
      scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>();
      scene.CreateObject("Consumer")->AddComponent<Consumer>();
      auto* inactive = scene.CreateObject("Finisher");
      inactive->AddComponent<WinController>();
      inactive->SetActive(false);  // inactive objects are injected too
    });
    world.AddScene("Map", [](engine::Scene& scene, std::vector<engine::Component*>&) {
      // The same probe as in the level, so any difference in what it receives comes from the
      // container chain alone.
      scene.CreateObject("Consumer")->AddComponent<Consumer>();
    });
    // Has to be set before StartApp, which builds the application container.
    world.extraAppBindings = [](engine::DiContainer& app) { app.BindInterfacesAndSelfTo<AppRetriever>().AsSingle(); };
    world.StartApp();
  }

  game::SceneController& scenes() { return world.Resolve<game::SceneController>(); }
  // A load spans several frames. It counts as finished once the scene controller accepts a new
  // transition and the scheduler has no waits left; tests assert the result so they do not go on
  // with a half-loaded scene.
  bool Settle() {
    return world.StepUntil([&] { return scenes().CanTransition() && world.runtime.GetScheduler().PendingWaits() == 0; });
  }

  // Declared before the world and therefore destroyed after it, so the log also stays quiet while
  // the world is torn down.
  gametest::QuietLog quiet;
  GameTestWorld world;
};

TEST_F(ContainerTest, LevelScenesSeeGameBindingsFirstAndTheApplicationBelow) {
  scenes().LoadLevel(3);
  ASSERT_TRUE(Settle());
  auto* consumer = FindIn<Consumer>(world, "Level-3");
  auto* win = FindIn<WinController>(world, "Level-3");
  ASSERT_NE(consumer, nullptr);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(consumer->retriever->Who(), "scene") << "a scene binding of the interface wins";
  EXPECT_EQ(consumer->appRetriever->Who(), "application") << "the concrete application type stays reachable";
  EXPECT_EQ(consumer->anyMover, nullptr) << "the WinController-only mover is not offered to others";
  EXPECT_EQ(win->mover->name, "onlyForWin");
  EXPECT_EQ(win->toCenter->name, "toCenter");
  EXPECT_EQ(win->outOfSpace->name, "outOfSpace");
  engine::Scene* game = world.runtime.Scenes().GetScene("Game");
  engine::Scene* level = world.runtime.Scenes().GetScene("Level-3");
  // The chain itself is checked as well: Level-3, then Game, then the application.
  EXPECT_EQ(level->Container()->Parent(), game->Container());
  EXPECT_EQ(game->Container()->Parent(), &world.app);
}

TEST_F(ContainerTest, MenuScenesHangBelowTheApplicationEvenWhileGameIsStillLoaded) {
  scenes().LoadLevel(3);
  ASSERT_TRUE(Settle());
  scenes().LoadMapSceneAsync();
  ASSERT_TRUE(Settle());
  auto* consumer = FindIn<Consumer>(world, "Map");
  ASSERT_NE(consumer, nullptr);
  // Loaded from a level, the map still gets the application's retriever, because the "Game"
  // container is not among its parents.
  EXPECT_EQ(consumer->retriever->Who(), "application");
  EXPECT_EQ(world.runtime.Scenes().GetScene("Map")->Container()->Parent(), &world.app);
}

TEST_F(ContainerTest, GamePauserNeverLetsAGameSceneStartOrEndFrozen) {
  engine::Time& time = world.runtime.GetTime();
  // Starts frozen on purpose, so that the scale of 1 after the load must have been set by the game
  // scene.
  time.SetTimeScale(0);
  // Created after StartApp, so it records only what the loads below write.
  engine::LogCapture log;
  scenes().LoadLevel(0);
  // The level load waits for frames, which a zero time scale does not stop.
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains("Initialize", engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains("GAME INSTALL", engine::LogLevel::Warning));
  EXPECT_EQ(time.TimeScale(), 1.0f);
  game::GamePauser& pauser = world.runtime.Scenes().GetScene("Game")->Container()->Resolve<game::GamePauser>();
  pauser.Pause();
  EXPECT_EQ(time.TimeScale(), 0.0f);
  pauser.Unpause();
  EXPECT_EQ(time.TimeScale(), 1.0f);
  // Leaves the level while paused. The scale must return to 1 as the scene goes away, or the map
  // would open frozen. The pauser belongs to the "Game" container and is not used after this.
  pauser.Pause();
  scenes().LoadMapSceneAsync();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains("Late dispose", engine::LogLevel::Info));
  EXPECT_EQ(time.TimeScale(), 1.0f);
}

TEST_F(ContainerTest, ApplicationContainerOffersTheCoreServicesAndSignals) {
  EXPECT_EQ(world.Resolve<game::LevelController>().StandardLevelsCount(), 11) << "Initialize ran at start-up";
  EXPECT_EQ(world.runtime.GetTime().TargetFrameRate(), 60);
  engine::SignalBus& bus = world.Resolve<engine::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<game::CargoRemovedSignal>());
  EXPECT_TRUE(bus.IsDeclared<game::RainbowCollectedSignal>());
  EXPECT_TRUE(bus.IsDeclared<game::LevelFinishedSignal>());
  EXPECT_TRUE(bus.IsDeclared<game::LevelWonSignal>());
  EXPECT_TRUE(bus.IsDeclared<game::BossActivatedSignal>());
  // Addresses are compared, not values: the container must hand out the very objects inside the
  // settings asset, not copies of them.
  EXPECT_EQ(&world.Resolve<game::LevelController::Settings>(), &world.settings->levelSettings);
  EXPECT_EQ(&world.Resolve<game::UpgradeControllerSettings>(), &world.settings->upgradesSettings.MaxSettings);
  EXPECT_EQ(&world.Resolve<game::PlayerBaseSettings>(), &world.settings->playerSettings.BaseSettings);
}

TEST(SceneContainerTest, AnInstallerThatIsNotAnInstallerIsASceneError) {
  gametest::QuietLog quiet;
  GameTestWorld world;
  world.AddScene("Map", [](engine::Scene& scene, std::vector<engine::Component*>& installers) {
    // The list accepts any component, so the compiler cannot catch this mistake; it shows only
    // when the scene is loaded, as a null scene and a logged error.
    installers.push_back(scene.CreateObject("SceneContext")->AddComponent<game::GameBootstrapper>());
  });
  world.StartApp();
  engine::LogCapture log;
  EXPECT_EQ(world.runtime.Scenes().LoadScene("Map"), nullptr);
  EXPECT_TRUE(log.Contains("SceneContext", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("is not an installer", engine::LogLevel::Error));
}

TEST(SceneContainerTest, AMissingBindingNamesTheSceneAndHowToOpenALevel) {
  gametest::QuietLog quiet;
  GameTestWorld world;
  world.AddScene("Level-3", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Consumer")->AddComponent<Consumer>();  // needs the retriever "Game" would bind
  });
  world.StartApp();
  engine::LogCapture log;
  // Loaded directly and not through SceneController, so no "Game" container stands above it and
  // nothing binds IRetriever.
  EXPECT_EQ(world.runtime.Scenes().LoadScene("Level-3", engine::LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.Contains("Scene \"Level-3\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("load \"Game\" first", engine::LogLevel::Error));
}

// A container that already holds its own level list keeps it: every settings binding is if-not-bound.
TEST(GameSettingsInstallerTest, BindsNothingThatIsAlreadyBound) {
  auto settings = gametest::MakeSettings(3);
  game::LevelController::Settings own;
  game::PlayerBaseSettings ownPlayer;
  engine::DiContainer c;
  // These come before Install on purpose: the settings installer skips a type only if it is
  // already bound at that moment.
  c.Bind<game::LevelController::Settings>().FromInstance(&own);
  c.Bind<game::PlayerBaseSettings>().FromInstance(&ownPlayer);
  c.Install(*settings);
  c.Start();
  EXPECT_EQ(&c.Resolve<game::LevelController::Settings>(), &own);
  EXPECT_EQ(&c.Resolve<game::PlayerBaseSettings>(), &ownPlayer);
  // These two were not bound beforehand, so they must come from the installed settings, which
  // shows that the installer skips single types and not the whole set.
  EXPECT_EQ(&c.Resolve<game::RainbowControllerSettings>(), &settings->rainbowsSettings.RainbowsControllerSettings);
  EXPECT_EQ(&c.Resolve<game::HighscoreControllerSettings>(), &settings->highscoreSettings.settings);
  c.Dispose();
}

}  // namespace
