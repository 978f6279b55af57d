// The pause menu on a real game scene: what opens and closes it, the time scale after continue,
// restart and the way back to the map, and a paused level that really stands still.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "game/combat/GameUiController.h"
#include "game/economy/GameSceneTestKit.h"
#include "game/menus/UIButton.h"
#include "game/ui/PauseMenu.h"

namespace levelend_test {
namespace {

// Drives the pause menu in a built game scene through its buttons, the Escape key and the window
// focus, and checks the panel, the time scale and the game clock. The constructor adds the menu,
// its panel and its buttons to the scene made by BuildGame; the pointers are filled when that
// builder runs, so each test calls Start first. Opening the menu sets the time scale to 0 and
// continuing sets it to 1. Restarting or leaving for the map keeps it at 0 until the game scene is
// disposed, so those tests step the world until that is logged or the map is loaded.
class PauseMenuTest : public GameSceneFixture {
protected:
  PauseMenuTest() {
    // The members are assigned each time this builder runs, so after a reload they point into the
    // newest scene.
    world.AddScene("Game", [this](Scene& scene, std::vector<engine::Component*>& installers) {
      BuildGame(scene, installers);
      auto* ui = scene.CreateObject("GameUi")->AddComponent<game::GameUiController>();
      // The cast is unchecked and relies on BuildGame putting its GameInstallers first in the
      // list.
      static_cast<game::GameInstallers*>(installers.front())->gameUiController = ui;
      GameObject* pauseObject = scene.CreateObject("PauseMenuBtn");
      pauseButton = pauseObject->AddComponent<engine::Button>();
      ui->pauseMenuButton = pauseObject->AddComponent<game::UIButton>();
      GameObject* menuObject = scene.CreateObject("PauseMenu");
      menu = menuObject->AddComponent<game::PauseMenu>();
      ui->pauseMenu = menu;
      // The panel is a child object, so hiding it leaves the menu component active and able to
      // hear Escape and focus changes.
      panel = scene.CreateObject("Panel");
      panel->SetParent(menuObject, false);
      menu->pauseMenu = panel;
      auto button = [&](const char* name) {
        GameObject* go = scene.CreateObject(name);
        go->SetParent(panel, false);
        // Tests press the engine button, while the menu is given the UIButton on the same object,
        // so a press takes the same way as a player's.
        auto* pressed = go->AddComponent<engine::Button>();
        go->AddComponent<game::UIButton>();
        return pressed;
      };
      continueButton = button("Continue");
      mapButton = button("Map");
      restartButton = button("Restart");
      menu->continueButton = continueButton->gameObject().GetComponent<game::UIButton>();
      menu->menuButton = mapButton->gameObject().GetComponent<game::UIButton>();
      menu->restartButton = restartButton->gameObject().GetComponent<game::UIButton>();
    });
  }
  float TimeScale() { return world.runtime.GetTime().TimeScale(); }
  // The test world's runtime does not feed its input: each frame is begun by hand.
  void PressEscape() {
    world.input.KeyDown(engine::Key::Escape);
    world.input.BeginFrame(1.0f / 60);
    world.Step();
    // The release gets its own frame; without it the next call would not count as a new press. One
    // call therefore advances the world by two steps.
    world.input.KeyUp(engine::Key::Escape);
    world.input.BeginFrame(1.0f / 60);
    world.Step();
  }

  engine::Button *pauseButton = nullptr, *continueButton = nullptr, *mapButton = nullptr,
                 *restartButton = nullptr;
  game::PauseMenu* menu = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(PauseMenuTest, ThePauseButtonFreezesTheLevelAndContinueResumesIt) {
  Start();
  EXPECT_FALSE(panel->ActiveSelf()) << "the panel starts hidden";
  ASSERT_TRUE(pauseButton->Press());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(TimeScale(), 0);
  const float pausedAt = world.runtime.GetTime().GameTime();
  const engine::Vec3 shipAt = ship->transform().Position();
  // Frames go on while paused but add no game time, so the clock can be compared exactly.
  world.Step(120);
  EXPECT_EQ(world.runtime.GetTime().GameTime(), pausedAt);
  EXPECT_FALSE(finisher->IsFinished());
  EXPECT_EQ(ship->transform().Position().y, shipAt.y);

  ASSERT_TRUE(continueButton->Press());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(TimeScale(), 1);
  world.Step(6);
  EXPECT_GT(world.runtime.GetTime().GameTime(), pausedAt);
}

TEST_F(PauseMenuTest, EscapeAndALostWindowOpenItWhileThePauseButtonIsShown) {
  Start();
  PressEscape();
  EXPECT_TRUE(menu->IsOpen());
  PressEscape();
  EXPECT_FALSE(menu->IsOpen()) << "Escape continues";
  EXPECT_EQ(TimeScale(), 1);

  // The menu reacts inside SetFocus, so no frame is stepped before the check.
  engine::Screen::SetFocus(false);
  EXPECT_TRUE(menu->IsOpen());
  engine::Screen::SetFocus(true);
  EXPECT_TRUE(menu->IsOpen()) << "getting the focus back does not continue by itself";
  ASSERT_TRUE(continueButton->Press());

  // With the button hidden, both Escape and a lost focus must be ignored.
  pauseButton->gameObject().SetActive(false);  // as the intro level hides it
  PressEscape();
  engine::Screen::SetFocus(false);
  // Focus is static state, so giving it back also keeps it from leaking into later tests.
  engine::Screen::SetFocus(true);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(PauseMenuTest, RestartingFromTheMenuStartsTheLevelAtNormalSpeed) {
  Start();
  ASSERT_TRUE(pauseButton->Press());
  // The capture starts before the press so that it cannot miss the dispose message.
  engine::LogCapture log;
  ASSERT_TRUE(restartButton->Press());
  EXPECT_EQ(TimeScale(), 0) << "the menu leaves the time scale to the game scene's pauser";
  // The time scale is still 0 here, so the restart has to make progress by frames and not by game
  // time.
  ASSERT_TRUE(world.StepUntil([&] { return log.Contains("Late dispose"); }));
  EXPECT_EQ(TimeScale(), 1);
  ASSERT_TRUE(world.StepUntil([&] { return world.Resolve<game::SceneController>().CanTransition(); }));
  EXPECT_TRUE(world.IsLoaded("Game"));
  EXPECT_TRUE(world.IsLoaded("Level-0"));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(PauseMenuTest, LeavingForTheMapFromTheMenuEndsThePause) {
  Start();
  ASSERT_TRUE(pauseButton->Press());
  engine::LogCapture log;
  ASSERT_TRUE(mapButton->Press());
  ASSERT_TRUE(world.StepUntil([&] { return world.IsLoaded("Map"); }));
  EXPECT_TRUE(log.Contains("Late dispose", engine::LogLevel::Info));
  EXPECT_FALSE(world.IsLoaded("Game"));
  EXPECT_EQ(TimeScale(), 1);
  const float onMap = world.runtime.GetTime().GameTime();
  world.Step(60);
  // Sixty frames are one second at normal speed; asking for 0.9 leaves room for rounding yet fails
  // if the map is still paused.
  EXPECT_GT(world.runtime.GetTime().GameTime(), onMap + 0.9f);
}

}  // namespace
}  // namespace levelend_test
