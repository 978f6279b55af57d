/*
 * Drives level and menu changes through the level and scene controllers and checks the loaded
 * scenes, the order of load and unload events, and the saved stars and unlocks. A level start sets
 * the current level and closes the transition guard within the call, while the scenes change over
 * later steps of the world. Tests therefore check the immediate effects first, call Settle, and
 * look at the scenes only then. Where a restart or a refusal is measured, the event list is
 * cleared beforehand so that it holds nothing older. Some tests register their own small scenes to
 * control what a load finds or how it fails.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Installer.h"
#include "engine/render/DropShadow.h"
#include "engine/render/ShadowCasterController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameConst.h"
#include "game/core/GameInstallers.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/core/SceneController.h"

namespace {

using game::GameConst;
using game::LevelController;
using game::SceneController;
using gametest::GameTestWorld;

using Names = std::vector<std::string>;

class SceneFlowTest : public ::testing::Test {
protected:
  // Scenes are registered by name, and a test can still add or redefine one after the app has
  // started, as long as it does so before loading it.
  SceneFlowTest() {
    world.AddStandardScenes();
    world.StartApp();
  }

  LevelController& levels() { return world.Resolve<LevelController>(); }
  SceneController& scenes() { return world.Resolve<SceneController>(); }
  // Both conditions are needed. Menu loads leave the guard open, so the guard alone would report
  // them finished at once; the pending waits cover them. Callers assert the result, because the
  // checks that follow would otherwise see a half-finished change.
  bool Settle() {
    return world.StepUntil([&] { return scenes().CanTransition() && world.runtime.GetScheduler().PendingWaits() == 0; });
  }
  // Returns -1 when the scene is not loaded and 0 when it has no bootstrapper, so an expected 1
  // also proves that both exist. Only the first bootstrapper found is asked.
  int BootstrapCount(const std::string& scene) {
    engine::Scene* s = world.runtime.Scenes().GetScene(scene);
    if (s == nullptr) return -1;
    for (const auto& root : s->Roots())
      if (auto* b = root->GetComponentInChildren<game::GameBootstrapper>(true)) return b->BootstrapCount();
    return 0;
  }

  // Declared before the world, so it is constructed first and destroyed last, and covers the
  // world's own start and teardown.
  gametest::QuietLog quiet;
  GameTestWorld world;
};

TEST_F(SceneFlowTest, StartLevelLoadsGameThenTheLevelSceneAndBootstrapsIt) {
  levels().StartLevel(3);
  // Checked before any step runs: the current level changes in the call itself, not when its scene
  // arrives.
  EXPECT_EQ(levels().CurrentLevelIndex(), 3);
  EXPECT_EQ(levels().CurrentLevel(), world.settings->levelSettings.levels[3].Get());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(world.events, (Names{"load Game", "load Level-3"}));
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-3"}));
  EXPECT_EQ(BootstrapCount("Level-3"), 1);
  EXPECT_FALSE(levels().IsCandyLevel());
  EXPECT_FALSE(levels().IsIntroLevel());
}

TEST_F(SceneFlowTest, BootstrappingALevelGivesEveryMarkedSpriteOfBothScenesItsShadowOnce) {
  // Builds an object with a sprite and a shadow marker, the pair a shadow needs. It returns the
  // object so that a caller can switch it off.
  auto caster = [](engine::Scene& scene, const char* name) {
    engine::GameObject* go = scene.CreateObject(name);
    go->AddComponent<engine::SpriteRenderer>()->sprite = "player/ship";
    go->AddComponent<engine::DropShadow>();
    return go;
  };
  world.AddScene("Game", [&](engine::Scene& scene, std::vector<engine::Component*>& installers) {
    installers.push_back(scene.CreateObject("SceneContext")->AddComponent<game::GameInstallers>());
    caster(scene, "Ship");
  });
  world.AddScene("Level-4", [&](engine::Scene& scene, std::vector<engine::Component*>&) {
    auto* shadows = scene.CreateObject("Shadows")->AddComponent<engine::ShadowCasterController>();
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>()->shadowCasterController = shadows;
    caster(scene, "Enemy")->SetActive(false);  // a wave not yet switched on
  });
  // Counts direct children named "Shadow"; each comparison adds 0 or 1. Casting twice would give
  // 2, and a missing scene or object gives 0, so either mistake fails the check for 1 without
  // dereferencing null.
  auto shadowsOf = [&](const char* sceneName, const char* object) {
    engine::Scene* s = world.runtime.Scenes().GetScene(sceneName);
    engine::GameObject* go = s ? s->Find(object) : nullptr;
    int n = 0;
    for (size_t i = 0; go && i < go->ChildCount(); ++i) n += go->Child(i)->Name() == "Shadow";
    return n;
  };

  levels().StartLevel(4);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(BootstrapCount("Level-4"), 1);
  // The ship stands in "Game" while the shadow controller stands in "Level-4", so the
  // bootstrapping has to reach beyond its own scene.
  EXPECT_EQ(shadowsOf("Game", "Ship"), 1);
  EXPECT_EQ(shadowsOf("Level-4", "Enemy"), 1);
}

TEST_F(SceneFlowTest, SpecialLevelsUseTheirIndicesAndScenes) {
  levels().StartCandyLevel();
  EXPECT_EQ(levels().CurrentLevelIndex(), GameConst::CandyLevelIndex);
  EXPECT_TRUE(levels().IsCandyLevel());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "CandyLevel"}));

  // Started from the running candy level, so the check below also shows that the old level scene
  // is gone and that "Game" is there just once.
  levels().StartIntroLevel();
  EXPECT_EQ(levels().CurrentLevelIndex(), GameConst::IntroLevelIndex);
  EXPECT_TRUE(levels().IsIntroLevel());
  EXPECT_FALSE(levels().IsCandyLevel());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "IntroLevel"}));
}

TEST_F(SceneFlowTest, RestartStartsTheSameLevelAgain) {
  // A restart knows only the current index, so each way of starting needs its own case: a standard
  // level, and the two special levels whose indices StartLevel itself refuses.
  const struct {
    std::function<void(LevelController&)> start;
    int index;
    const char* scene;
  } cases[] = {
      {[](LevelController& l) { l.StartLevel(4); }, 4, "Level-4"},
      {[](LevelController& l) { l.StartCandyLevel(); }, GameConst::CandyLevelIndex, "CandyLevel"},
      {[](LevelController& l) { l.StartIntroLevel(); }, GameConst::IntroLevelIndex, "IntroLevel"},
  };
  for (const auto& c : cases) {
    c.start(levels());
    ASSERT_TRUE(Settle());
    world.events.clear();
    // Created after the first start has settled, so it counts only errors logged during the
    // restart.
    engine::LogCapture log;
    levels().RestartLevel();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(levels().CurrentLevelIndex(), c.index);
    EXPECT_EQ(log.CountErrors(), 0) << c.scene;
    // The level scene leaves before "Game", whose container it hangs below.
    EXPECT_EQ(world.events, (Names{std::string("unload ") + c.scene, "unload Game", "load Game",
                                   std::string("load ") + c.scene}));
  }
}

TEST_F(SceneFlowTest, StartLevelRefusesAnIndexOutsideTheStandardLevels) {
  levels().StartLevel(2);
  ASSERT_TRUE(Settle());
  world.events.clear();
  // -1 and 11 lie on either side of the standard range. The two constants belong to real levels,
  // but those have start methods of their own and are refused here too.
  for (int bad : {-1, 11, GameConst::CandyLevelIndex, GameConst::IntroLevelIndex}) {
    engine::LogCapture log;
    levels().StartLevel(bad);
    EXPECT_TRUE(log.Contains("levelIndex is out of range", engine::LogLevel::Error)) << bad;
    EXPECT_TRUE(scenes().CanTransition()) << bad;
    // A few steps give a load that was started by mistake time to show up in the events.
    world.Step(5);
    EXPECT_TRUE(world.events.empty()) << bad;
    EXPECT_EQ(levels().CurrentLevelIndex(), 2) << bad;
  }
}

TEST_F(SceneFlowTest, RestartBeforeAnyLevelIsRefused) {
  engine::LogCapture log;
  // With no level started there is no valid current index, so the restart ends in the same range
  // error as a bad StartLevel.
  levels().RestartLevel();
  world.Step(5);
  EXPECT_TRUE(log.Contains("levelIndex is out of range", engine::LogLevel::Error));
  EXPECT_TRUE(world.events.empty());
}

TEST_F(SceneFlowTest, LevelLoadsAreGuardedAndMenuLoadsAreNot) {
  scenes().LoadLevel(1);
  // The guard closes inside LoadLevel, before any step, which is why the two calls right after it
  // are already dropped.
  EXPECT_FALSE(scenes().CanTransition());
  scenes().LoadLevel(2);       // dropped
  scenes().LoadCandyLevel();   // dropped
  ASSERT_TRUE(Settle());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-1"}));
  // One load of "Game" shows that the dropped calls were not queued to run later either.
  EXPECT_EQ(std::count(world.events.begin(), world.events.end(), "load Game"), 1);

  // Once released, the next level load runs.
  scenes().LoadLevel(2);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-2"}));

  // A menu load neither waits for nor touches the guard.
  scenes().LoadLevel(0);
  scenes().LoadHangarSceneAsync();
  // The guard is still held by the level load, as the menu load did not open it.
  EXPECT_FALSE(scenes().CanTransition());
  ASSERT_TRUE(Settle());
  // Looks for the event and not for the final set of scenes, because two loads overlap here and
  // their end state is not what this test fixes.
  EXPECT_NE(std::find(world.events.begin(), world.events.end(), "load Hangar"), world.events.end());
}

TEST_F(SceneFlowTest, AStartDuringALevelLoadChangesNothing) {
  const struct {
    std::function<void(LevelController&)> start;
    const char* what;
  } cases[] = {
      {[](LevelController& l) { l.StartLevel(5); }, "StartLevel(5)"},
      {[](LevelController& l) { l.StartCandyLevel(); }, "StartCandyLevel()"},
      {[](LevelController& l) { l.StartIntroLevel(); }, "StartIntroLevel()"},
  };
  for (const auto& c : cases) {
    levels().StartLevel(2);
    // A precondition for the case: with the guard open, the second start would be an ordinary one
    // and prove nothing.
    ASSERT_FALSE(scenes().CanTransition());
    c.start(levels());  // a second tap while "Level-2" is loading
    EXPECT_EQ(levels().CurrentLevelIndex(), 2) << c.what;
    EXPECT_EQ(levels().CurrentLevel(), world.settings->levelSettings.levels[2].Get()) << c.what;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-2"})) << c.what;
    // The level that plays is the current one, so its win lands on it.
    levels().LevelWon(3, false);
    EXPECT_EQ(world.Resolve<game::LevelDataController>().GetStarsEarned(2), 3) << c.what;
    // The win's score post reads every level's stars (a read writes the key with 0), so the key
    // may exist; its value shows whether the win landed on level 5.
    EXPECT_EQ(world.store->GetInt("level-stars-5", 0), 0) << c.what;
    // Without this, the 3 stars saved for level 2 would still be there in the next case, and its
    // check would pass even if the win had been lost.
    world.store->DeleteAll();
  }
}

TEST_F(SceneFlowTest, TransitionEventsComeAtTheirSteps) {
  std::vector<std::string> seen;
  // The callbacks record the state while the event is raised, since it is different once the load
  // has finished. Both handles are declared after the vector, so they are destroyed before the
  // list the callbacks write to.
  auto pre = scenes().OnPreTransitionToGame.Subscribe([&] {
    seen.push_back(scenes().CanTransition() ? "pre-game (guard open)" : "pre-game (guard closed)");
  });
  auto menu = scenes().OnTransitionToMenu.Subscribe([&] {
    seen.push_back(world.IsLoaded("Map") ? "to-menu (map loaded)" : "to-menu (map not loaded)");
  });
  scenes().LoadLevel(0);
  ASSERT_TRUE(Settle());
  scenes().LoadMapSceneAsync();
  ASSERT_TRUE(Settle());
  // Each load raises just its own event: going to a level raises no menu event, and going to the
  // map raises no second pre-game event.
  EXPECT_EQ(seen, (Names{"pre-game (guard open)", "to-menu (map not loaded)"}));
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Map"}));
}

TEST_F(SceneFlowTest, EveryMenuLoadOpensItsScene) {
  // Holds member function pointers, so one loop covers all the menu loads. Every case after the
  // first starts from the previous menu, and a list with a single name shows that the previous one
  // was unloaded.
  const struct {
    void (SceneController::*load)();
    const char* scene;
  } cases[] = {{&SceneController::LoadMapSceneAsync, "Map"},
               {&SceneController::LoadHangarSceneAsync, "Hangar"},
               {&SceneController::LoadBoardingLineAsync, "BoardingLine"},
               {&SceneController::LoadStatisticAsync, "Statistics"},
               {&SceneController::LoadLeadderboardsAsync, "Leaderboards"}};
  for (const auto& c : cases) {
    (scenes().*c.load)();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(world.LoadedSceneNames(), (Names{c.scene}));
  }
}

// Throws while the scene's bindings are installed. The load has to survive the exception and pass
// its text on to the log, where the test looks for it.
class FailingInstaller : public engine::Component, public engine::Installer {
public:
  void InstallBindings(engine::DiContainer&) override { throw std::runtime_error("the boss prefab is missing"); }
};

TEST_F(SceneFlowTest, AFailedLevelLoadReleasesTheGuardAndReturnsToTheMap) {
  world.AddScene("Level-6", [](engine::Scene& scene, std::vector<engine::Component*>& installers) {
    installers.push_back(scene.CreateObject("SceneContext")->AddComponent<FailingInstaller>());
  });
  world.AddScene("Level-7", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Waves");  // no GameBootstrapper anywhere
  });
  world.AddScene("Level-8", [](engine::Scene& scene, std::vector<engine::Component*>&) {
    auto* shadows = scene.CreateObject("Shadows")->AddComponent<engine::ShadowCasterController>();
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>()->shadowCasterController = shadows;
    scene.CreateObject("Bare")->AddComponent<engine::DropShadow>();  // a shadow marker without a sprite
  });
  // The cases fail at different points: an installer throws, the bootstrapper is absent, a shadow
  // marker has no sprite, and "Level-42" was never registered. The ending must be the same for all
  // of them.
  const struct {
    std::function<void(SceneController&)> load;
    const char* scene;
    const char* reason;
  } cases[] = {
      {[](SceneController& s) { s.LoadLevel(6); }, "Level-6", "the boss prefab is missing"},
      {[](SceneController& s) { s.LoadLevel(7); }, "Level-7", "GameBootstrapper"},
      {[](SceneController& s) { s.LoadLevel(8); }, "Level-8", "Bare's sprite renderer is null!"},
      {[](SceneController& s) { s.LoadLevel(42); }, "Level-42", "no scene file"},
  };
  for (const auto& c : cases) {
    world.events.clear();
    engine::LogCapture log;
    c.load(scenes());
    ASSERT_TRUE(Settle()) << c.scene;
    // One error line has to hold both the quoted scene name and the reason; the two spread over
    // separate lines do not count.
    bool named = false;
    for (const auto& line : log.Lines()) {
      if (line.level == engine::LogLevel::Error && line.text.find(std::string("\"") + c.scene + "\"") != std::string::npos &&
          line.text.find(c.reason) != std::string::npos)
        named = true;
    }
    EXPECT_TRUE(named) << "an error names " << c.scene << " and why";
    EXPECT_TRUE(scenes().CanTransition()) << c.scene;
    // "Game" must be gone as well, although it loads ahead of the level scene that failed.
    EXPECT_EQ(world.LoadedSceneNames(), (Names{"Map"})) << c.scene;
  }
  // The game goes on: the next level load runs normally.
  scenes().LoadLevel(1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-1"}));
}

TEST_F(SceneFlowTest, LevelWonSavesStarsAndTheUnlock) {
  levels().StartLevel(3);
  ASSERT_TRUE(Settle());
  game::LevelDataController& data = world.Resolve<game::LevelDataController>();
  {
    engine::LogCapture log;
    levels().LevelWon(2, false);
    EXPECT_TRUE(log.Contains("Won level Level-3 with 2 stars", engine::LogLevel::Info));
  }
  EXPECT_EQ(data.GetStarsEarned(3), 2);
  // Winning level i unlocks i + 1, here 3 + 1 = 4.
  EXPECT_EQ(data.GetUnlockedLevelIndex(), 4);

  levels().LevelWon(1, false);
  EXPECT_EQ(data.GetStarsEarned(3), 2) << "fewer stars than before keep the old count";

  // Plants a higher unlock directly in the store. Winning level 3 again would give 4, which must
  // not replace the 9.
  world.store->SetInt("highest-level", 9);
  levels().RestartLevel();
  ASSERT_TRUE(Settle());
  levels().LevelWon(3, false);
  EXPECT_EQ(data.GetStarsEarned(3), 3);
  EXPECT_EQ(data.GetUnlockedLevelIndex(), 9) << "an unlock above i + 1 stays";

  levels().StartCandyLevel();
  ASSERT_TRUE(Settle());
  levels().LevelWon(3, false);
  // The same rule applies to the candy level: its index is 1000, and 1000 + 1 is above the 9
  // stored before, so the unlock moves up.
  EXPECT_EQ(data.GetUnlockedLevelIndex(), 1001);
  EXPECT_EQ(world.store->GetInt("level-stars-1000", -1), 3);
}

TEST_F(SceneFlowTest, AnIntroLevelWinSavesNoStarsAndUnlocksNothing) {
  levels().StartIntroLevel();
  ASSERT_TRUE(Settle());
  engine::LogCapture log;
  levels().LevelWon(3, false);
  EXPECT_FALSE(log.Contains("Won level", engine::LogLevel::Info));
  // Asks the store itself, because reading through GetStarsEarned would create the very key that
  // must be absent.
  EXPECT_FALSE(world.store->HasKey("level-stars-1001"));
  EXPECT_FALSE(world.store->HasKey("highest-level")) << "an intro win must not unlock every level";
}

TEST_F(SceneFlowTest, LevelWonBeforeAnyStartSavesNothing) {
  engine::LogCapture log;
  levels().LevelWon(3, false);
  // Exactly one error: the win is reported as misplaced once and then dropped before anything is
  // saved.
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_FALSE(world.store->HasKey("highest-level"));
}

TEST_F(SceneFlowTest, LevelSceneNames) {
  EXPECT_EQ(SceneController::LevelSceneName(0), "Level-0");
  EXPECT_EQ(SceneController::LevelSceneName(10), "Level-10");
  for (const char* yes : {"Level-0", "Level-10", "CandyLevel", "IntroLevel"}) EXPECT_TRUE(SceneController::IsLevelSceneName(yes)) << yes;
  // After the prefix there must be at least one digit and nothing else. "Level-3b" would pass a
  // parser that stops at the first non-digit, and "level-3" shows that case counts.
  for (const char* no : {"Level-", "Level-x", "Game", "Map", "level-3", "Level-3b"}) EXPECT_FALSE(SceneController::IsLevelSceneName(no)) << no;
}

}  // namespace
