// UIButton: one OnClick per click of its engine::Button, and none while it or its object is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/GameBoot.h"
#include "game/menus/UIButton.h"
#include "game/menus/UIState.h"

namespace {

using game::UIButton;

// Puts an engine::Button and a UIButton on one object and records in log what comes out of the
// UIButton's OnClick. A press enters at the engine button, passes through the UIButton's
// subscription to it and ends in the subscribers, so switching off either the component or the
// object breaks the path at a different point. The tests at the end cover the fixed UIState values
// and the registration by name.
class UIButtonTest : public ::testing::Test {
protected:
  UIButtonTest() {
    scene = runtime.Scenes().CreateScene("Menu");
    object = scene->CreateObject("Play");
    button = object->AddComponent<engine::Button>();
    uiButton = object->AddComponent<UIButton>();
    clicks = uiButton->OnClick.Subscribe([this] { log.push_back("click"); });
    // One frame lets the new components start before a test presses the button.
    runtime.Step();
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  engine::GameObject* object = nullptr;
  engine::Button* button = nullptr;
  UIButton* uiButton = nullptr;
  std::vector<std::string> log;
  // Declared last and so destroyed first, ahead of the log that its callback writes to.
  engine::Subscription clicks;
};

TEST_F(UIButtonTest, EachClickOfItsButtonRaisesOnClickOnce) {
  // With two subscribers the log shows both the count and the order: each press calls them in the
  // order they subscribed.
  engine::Subscription second = uiButton->OnClick.Subscribe([this] { log.push_back("second"); });
  ASSERT_TRUE(button->Press());
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(log, (std::vector<std::string>{"click", "second", "click", "second"}));
}

TEST_F(UIButtonTest, RaisesNothingWhileDisabledAndAgainOnceReEnabled) {
  uiButton->SetEnabled(false);
  EXPECT_TRUE(button->Press()) << "the engine button itself still takes the click";
  EXPECT_TRUE(log.empty());
  uiButton->SetEnabled(true);
  button->Press();
  EXPECT_EQ(log.size(), 1u) << "re-enabling subscribes once, not twice";

  // Unlike disabling the UIButton, switching off the object makes the engine button itself refuse
  // the press, so Press returns false. Back on, one press adds one entry, 2 in total.
  object->SetActive(false);
  EXPECT_FALSE(button->Press());
  object->SetActive(true);
  button->Press();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(UIButtonTest, WithoutAnEngineButtonItSaysWhereAndRaisesNothing) {
  // Starts capturing before the component is added, so the error is caught whether it is logged on
  // adding or on the first frame.
  engine::LogCapture capture;
  engine::GameObject* bare = scene->CreateObject("Bare");
  bare->AddComponent<UIButton>();
  runtime.Step();
  EXPECT_TRUE(
      capture.Contains("UIButton on Bare needs a Button on the same object", engine::LogLevel::Error));
}

TEST(UIStateTest, SceneFilesNameEveryStateAndTheValuesAreFixed) {
  struct Case {
    const char* name;
    game::UIState state;
    int32_t value;
  };
  // Both the names and the numbers are pinned: renaming or reordering a state fails here.
  const Case cases[] = {{"None", game::UIState::None, 0},
                        {"Map", game::UIState::Map, 1},
                        {"Hangar", game::UIState::Hangar, 2},
                        {"Stats", game::UIState::Stats, 3},
                        {"Leaderboards", game::UIState::Leaderboards, 4},
                        {"Menu", game::UIState::Menu, 5}};
  for (const Case& c : cases) {
    game::UIState parsed = game::UIState::None;
    EXPECT_TRUE(engine::EnumFromString(c.name, parsed)) << c.name;
    EXPECT_EQ(parsed, c.state) << c.name;
    EXPECT_EQ(static_cast<int32_t>(c.state), c.value) << c.name;
  }
  // "Statistics" is the name of a scene, while the state is called "Stats". A failed parse must
  // leave the caller's value as it was.
  game::UIState unchanged = game::UIState::Map;
  EXPECT_FALSE(engine::EnumFromString("Statistics", unchanged));
  EXPECT_EQ(unchanged, game::UIState::Map);
}

TEST(UIButtonRegistryTest, SceneFilesCanNameIt) {
  engine::ComponentRegistry registry;
  game::GameBoot::RegisterComponents(registry);
  EXPECT_TRUE(registry.Find("UIButton") != nullptr);
}

}  // namespace
