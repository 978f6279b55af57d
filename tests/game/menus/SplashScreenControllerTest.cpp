// The splash screen's routine and Play, in a headless game world with the real application
// container: the first Play flies the intro level, later ones open the map; a Play the scene
// service would drop uses nothing up; a splash left before the cloud start-up finished ends its
// routine with it.
#include <gtest/gtest.h>

#include "cloud/EmbeddedCloudStartup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "game/core/GameConst.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/menus/SplashScreenController.h"
#include "game/menus/UIButton.h"

namespace {

using Names = std::vector<std::string>;

// A cloud start-up that stays pending until the test lets it finish.
class HeldStartup : public cloud::EmbeddedCloudStartup {
public:
  // Overrides the real start-up with a task that finishes only after a test sets released.
  engine::Task InitializeTask() override { return WaitForRelease(this); }
  bool released = false;

private:
  // A static coroutine taking the object as a pointer: the frame keeps the pointer and not a copy,
  // so the object has to outlive the pending task.
  static engine::Task WaitForRelease(HeldStartup* self) {
    co_await engine::WaitUntil([self] { return self->released; });
  }
};

// Drives one splash scene: Start builds it and starts the application, Play presses its button,
// and Settle steps until the resulting work is over.
class SplashScreenControllerTest : public ::testing::Test {
protected:
  void Start(bool holdStartup) {
    world.AddStandardScenes();
    world.AddScene("SplashScreen", [](engine::Scene& scene, std::vector<engine::Component*>&) {
      engine::GameObject* play = scene.CreateObject("PlayButton");
      play->AddComponent<engine::Button>();
      auto* button = play->AddComponent<game::UIButton>();
      scene.CreateObject("SplashScreen")->AddComponent<game::SplashScreenController>()->playButton = button;
    });
    // The extra binding has to be in place before StartApp, which builds the container.
    if (holdStartup)
      world.extraAppBindings = [this](engine::DiContainer& c) {
        // Binds the fixture's own object, so the flag a test sets is the one the waiting task
        // reads.
        c.Bind<cloud::EmbeddedCloudStartup>().FromInstance(&held);
      };
    world.StartApp();
    ASSERT_NE(world.runtime.Scenes().LoadScene("SplashScreen"), nullptr);
  }
  // False when the splash is no longer loaded, when the button is missing or when the press is
  // refused, so asserting on it covers all three.
  bool Play() {
    engine::Scene* splash = world.runtime.Scenes().GetScene("SplashScreen");
    engine::GameObject* play = splash ? splash->Find("PlayButton") : nullptr;
    return play != nullptr && play->GetComponent<engine::Button>()->Press();
  }
  // Waits for both conditions, because a finished transition may still leave routines waiting in
  // the scheduler. A start-up that is held back keeps such a wait pending, so this suits tests
  // that do not hold it.
  bool Settle() {
    return world.StepUntil([&] {
      return world.Resolve<game::SceneController>().CanTransition() &&
             world.runtime.GetScheduler().PendingWaits() == 0;
    });
  }

  gametest::QuietLog quiet;
  // Declared before world and therefore destroyed after it, so tasks still pending in the world do
  // not outlive the object they point to.
  HeldStartup held;
  gametest::GameTestWorld world;
};

TEST(SplashScreenPlayTest, TheFirstPlayFliesTheIntroLevelAndEveryLaterOneOpensTheMap) {
  gametest::QuietLog quiet;
  const struct {
    int storedFirstTime;  // -1: no key yet (a fresh installation)
    Names scenes;
    int levelIndex;
  } cases[] = {
      {-1, {"Game", "IntroLevel"}, game::GameConst::IntroLevelIndex},
      {0, {"Game", "IntroLevel"}, game::GameConst::IntroLevelIndex},
      {1, {"Map"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedFirstTime);
    // A new world for each case, so the flag one case stores cannot reach the next.
    gametest::GameTestWorld w;
    w.AddStandardScenes();
    w.AddScene("SplashScreen", [](engine::Scene& scene, std::vector<engine::Component*>&) {
      engine::GameObject* play = scene.CreateObject("PlayButton");
      play->AddComponent<engine::Button>();
      auto* button = play->AddComponent<game::UIButton>();
      scene.CreateObject("SplashScreen")->AddComponent<game::SplashScreenController>()->playButton = button;
    });
    // Written before StartApp, so services find it when they first read the store. For -1 nothing
    // is written and the key stays absent.
    if (c.storedFirstTime >= 0) w.store->SetInt("game-first-time", c.storedFirstTime);
    w.StartApp();
    // Starts capturing before the scene loads, so the message of the splash routine is not missed.
    engine::LogCapture log;
    engine::Scene* splash = w.runtime.Scenes().LoadScene("SplashScreen");
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(
        w.StepUntil([&] { return log.Contains("Splash screen initialized", engine::LogLevel::Info); }, 10));
    // The read falls back to -1, which tells a missing key from a stored 0. A fresh installation
    // goes from no key to 0, while a stored 0 or 1 stays as it was.
    EXPECT_EQ(w.store->GetInt("game-first-time", -1), c.storedFirstTime < 0 ? 0 : c.storedFirstTime)
        << "the flags exist once the routine ran";
    EXPECT_EQ(w.store->GetInt("was-analytics-prompt-shown", -1), 0)
        << "no consent question without analytics";

    ASSERT_TRUE(splash->Find("PlayButton")->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(w.StepUntil([&] {
      return w.Resolve<game::SceneController>().CanTransition() &&
             w.runtime.GetScheduler().PendingWaits() == 0;
    }));
    EXPECT_EQ(w.LoadedSceneNames(), c.scenes);
    EXPECT_EQ(w.Resolve<game::LevelController>().CurrentLevelIndex(), c.levelIndex);
    // All three cases end at 1: Play raises the flag in the first two, and it already held 1 in
    // the third.
    EXPECT_EQ(w.store->GetInt("game-first-time", -1), 1);
    EXPECT_EQ(w.store->GetInt("was-analytics-prompt-shown", -1), 0);
    EXPECT_EQ(log.CountErrors(), 0);
  }
}

TEST_F(SplashScreenControllerTest, AFirstPlayTheSceneServiceWouldDropUsesNothingUp) {
  Start(false);
  world.Step(2);
  // No frame is stepped between this call and the press, so Play arrives while the transition is
  // still running.
  world.Resolve<game::SceneController>().LoadLevel(3);  // a level load is under way
  // True only says that the button took the press; the checks below show that it started nothing.
  ASSERT_TRUE(Play());
  // Still 0, so the intro level remains available to the next Play.
  EXPECT_EQ(world.store->GetInt("game-first-time", -1), 0);
  EXPECT_EQ(world.Resolve<game::LevelController>().CurrentLevelIndex(), -1);
  ASSERT_TRUE(Settle());
  // Only the requested level was loaded, with neither the intro level nor the map beside it.
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "Level-3"}));
}

TEST_F(SplashScreenControllerTest, PlayBeforeTheStartUpFinishedEndsTheRoutineWithTheSplash) {
  Start(true);
  engine::LogCapture log;
  world.Step(3);
  EXPECT_FALSE(log.Contains("Splash screen initialized")) << "the start-up task is still pending";
  ASSERT_TRUE(Play()) << "Play works before the start-up is over";
  // Not Settle(): the analytics start-up also waits for the held start-up, application-wide.
  ASSERT_TRUE(world.StepUntil([&] {
    return world.IsLoaded("IntroLevel") && world.Resolve<game::SceneController>().CanTransition();
  }));
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Game", "IntroLevel"}));
  // Released only after the splash is gone: a routine that had survived its scene would get five
  // frames to log its message.
  held.released = true;
  world.Step(5);
  EXPECT_FALSE(log.Contains("Splash screen initialized")) << "the routine ended with its scene";
  EXPECT_EQ(world.store->GetInt("was-analytics-prompt-shown", -1), 0);
  EXPECT_EQ(log.CountErrors(), 0);
}

// The counterpart of the test above: the splash stays loaded, so the release lets the same routine
// run to its end.
TEST_F(SplashScreenControllerTest, TheRoutineGoesOnOnceAHeldStartUpFinishes) {
  Start(true);
  engine::LogCapture log;
  world.Step(3);
  EXPECT_FALSE(log.Contains("Splash screen initialized"));
  held.released = true;
  world.Step(2);
  EXPECT_TRUE(log.Contains("Splash screen initialized", engine::LogLevel::Info));
}

}  // namespace
