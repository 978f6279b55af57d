/*
 * Checks the ways into the game: the first scene leading to the splash screen, a level scene
 * opened directly, and a scene switched by a component placed in it. The tests load a scene
 * through the runtime and then step the world, because the components do their work on later
 * frames. Persistent objects leave the first scene for one that outlives it, so they are counted
 * across all loaded scenes. A level opened alone has to bring in "Game" and end in the same state
 * as a normal start.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDebugger.h"
#include "game/core/LoadingScreenController.h"
#include "game/core/PersistentObjectsController.h"
#include "game/core/SceneController.h"
#include "game/core/SceneRequirer.h"
#include "game/core/SceneSwitcher.h"

namespace {

using gametest::GameTestWorld;
using Names = std::vector<std::string>;

class StartupTest : public ::testing::Test {
protected:
  StartupTest() {
    world.AddStandardScenes();
    // Gives the first scene just the two objects these tests need, without the rest of a real
    // loading screen.
    world.AddScene(game::GameBoot::FirstSceneName(), [](engine::Scene& scene, std::vector<engine::Component*>&) {
      // The persistent root comes first: moving it out must not skip the activation of the next root.
      scene.CreateObject("Persistent")->AddComponent<game::PersistentObjectsController>();
      scene.CreateObject("LoadingScreen")->AddComponent<game::LoadingScreenController>();
    });
    world.StartApp();
  }

  // Looks through the roots of every loaded scene, since the surviving copy no longer sits in the
  // scene that created it. An object already marked for destruction is left out, as it can still
  // be listed until it is really removed.
  int PersistentCopies() {
    int n = 0;
    for (engine::Scene* s : world.runtime.Scenes().LoadedScenes())
      for (const auto& root : s->Roots())
        if (root->GetComponent<game::PersistentObjectsController>() != nullptr && !root->PendingDestroy()) ++n;
    return n;
  }

  gametest::QuietLog quiet;
  GameTestWorld world;
};

TEST_F(StartupTest, TheFirstSceneWaitsAFrameAndHalfASecondThenOpensTheSplashScreen) {
  ASSERT_NE(world.runtime.Scenes().LoadScene(game::GameBoot::FirstSceneName()), nullptr);
  const float startedAt = world.runtime.GetTime().GameTime();
  // Game time is not negative, so -1 safely means that the splash screen has not loaded yet.
  float splashAt = -1;
  auto sub = world.runtime.Scenes().OnSceneLoaded.Subscribe([&](engine::Scene& s) {
    if (s.Name() == "SplashScreen") splashAt = world.runtime.GetTime().GameTime();
  });
  // 120 steps are about 2 s at 60 frames per second, while the expected wait takes about 33, so a
  // sequence that hangs fails instead of looping.
  ASSERT_TRUE(world.StepUntil([&] { return splashAt >= 0; }, 120));
  const float frame = 1.0f / 60.0f;
  // Start runs on the first frame, the wait of one frame ends on the second, then 0.5 s of game time.
  EXPECT_GE(splashAt - startedAt, 2 * frame + 0.5f - 1e-4f);
  // The window runs from 2/60 + 0.5 = 0.533 s to 3/60 + 0.5 = 0.55 s. The spare frame allows for
  // the wait ending between two frames, and 1e-4 absorbs float rounding.
  EXPECT_LE(splashAt - startedAt, 3 * frame + 0.5f + 1e-4f);
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"SplashScreen"}));
}

TEST_F(StartupTest, PersistentObjectsSurviveAndAreNeverDuplicated) {
  ASSERT_NE(world.runtime.Scenes().LoadScene(game::GameBoot::FirstSceneName()), nullptr);
  // Two steps are far fewer than the half second before the splash screen, so the first scene is
  // still loaded for the checks below.
  world.Step(2);
  ASSERT_NE(game::PersistentObjectsController::Instance(), nullptr);
  EXPECT_TRUE(game::PersistentObjectsController::Instance()->GetGameObject()->GetScene()->IsPersistent());
  // The loading screen's other object was activated although a root moved out during the load.
  engine::Scene* first = world.runtime.Scenes().GetScene(game::GameBoot::FirstSceneName());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Find("LoadingScreen")->ActiveInHierarchy());

  // Entering the first scene again brings a second copy, which removes itself.
  ASSERT_NE(world.runtime.Scenes().LoadScene(game::GameBoot::FirstSceneName()), nullptr);
  world.Step(2);
  EXPECT_EQ(PersistentCopies(), 1);
  ASSERT_TRUE(world.StepUntil([&] { return world.IsLoaded("SplashScreen"); }, 120));
  // Counted again once the first scene is gone: a copy that still belonged to it would have been
  // unloaded along with it.
  EXPECT_EQ(PersistentCopies(), 1);
  EXPECT_TRUE(game::PersistentObjectsController::Instance()->GetGameObject()->GetScene()->IsPersistent());
}

TEST_F(StartupTest, ALevelSceneOpenedAloneBringsInGameAndStartsItsLevel) {
  world.AddScene("Level-4", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>();
    // The path of a scene file is accepted here, and the plain name "Game" in a later test.
    scene.CreateObject("Requirer")->AddComponent<game::SceneRequirer>()->scenePath = "assets/scenes/Game.json";
    scene.CreateObject("Debugger")->AddComponent<game::LevelDebugger>();
  });
  // Set up before the load, so errors from the whole way in are counted, including those logged
  // while "Game" is still absent.
  engine::LogCapture log;
  ASSERT_NE(world.runtime.Scenes().LoadScene("Level-4", engine::LoadSceneMode::Single), nullptr);
  auto& levels = world.Resolve<game::LevelController>();
  auto& scenes = world.Resolve<game::SceneController>();
  // The index alone is not enough, as it is set when the start is requested. The open guard and
  // the empty wait list show that the loading has ended too.
  ASSERT_TRUE(world.StepUntil([&] {
    return levels.CurrentLevelIndex() == 4 && scenes.CanTransition() && world.runtime.GetScheduler().PendingWaits() == 0;
  }));
  // "Game" comes first although the level scene was the one opened, the same order a normal start
  // gives.
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-4"}));
  EXPECT_TRUE(log.Contains("--- DEBUG LEVEL ----", engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains("--- REGULAR LEVEL --- :Level-4", engine::LogLevel::Info));
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(StartupTest, SceneRequirerDoesNothingWhenEverythingIsLoaded) {
  world.AddScene("Level-5", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>();
    scene.CreateObject("Requirer")->AddComponent<game::SceneRequirer>()->scenePath = "Game";
  });
  world.Resolve<game::SceneController>().LoadLevel(5);
  ASSERT_TRUE(world.StepUntil([&] { return world.IsLoaded("Level-5"); }));
  // Drops the events of the normal load, so anything recorded in the next five steps would come
  // from the requirer.
  world.events.clear();
  world.Step(5);
  EXPECT_TRUE(world.events.empty());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-5"}));
}

TEST_F(StartupTest, LevelDebuggerStartsTheCandyLevelWhenItIsOne) {
  world.AddScene("CandyLevel", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>();
    // The flag picks the candy start; the debugger in the "Level-4" test leaves it unset and
    // starts the level by its number.
    scene.CreateObject("Debugger")->AddComponent<game::LevelDebugger>()->isCandyLevel = true;
  });
  ASSERT_NE(world.runtime.Scenes().LoadScene("CandyLevel", engine::LoadSceneMode::Single), nullptr);
  auto& levels = world.Resolve<game::LevelController>();
  ASSERT_TRUE(world.StepUntil([&] { return world.IsLoaded("Game") && world.IsLoaded("CandyLevel"); }));
  EXPECT_TRUE(levels.IsCandyLevel());
}

TEST_F(StartupTest, SceneSwitcherLoadsItsSceneAsTheOnlyOne) {
  world.AddScene("Statistics", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Back")->AddComponent<game::SceneSwitcher>()->scenePath = "Map";
  });
  engine::Scene* stats = world.runtime.Scenes().LoadScene("Statistics");
  ASSERT_NE(stats, nullptr);
  // The switch unloads the scene this pointer belongs to, so stats must not be used after this
  // call.
  stats->Find("Back")->GetComponent<game::SceneSwitcher>()->Switch();
  ASSERT_TRUE(world.StepUntil([&] { return world.IsLoaded("Map"); }, 5));
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Map"}));
}

}  // namespace
