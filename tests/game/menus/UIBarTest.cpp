// The bottom bar of a menu scene, built in code as the menu scene files lay it out: which scene a
// tap loads, which button is lit, the side bar's open/closed state and animation, and the six
// input subscriptions coming and going with the input component.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/GameTestWorld.h"
#include "game/menus/UIBarButton.h"
#include "game/menus/UIBarButtonGraphicsController.h"
#include "game/menus/UIBarController.h"
#include "game/menus/UIBarInputController.h"
#include "game/menus/UIBarInstaller.h"
#include "game/menus/UIButton.h"
#include "game/menus/UISideBarAnimatorController.h"

namespace {

using game::UIState;
using Names = std::vector<std::string>;

// Handles into the bar of the scene loaded last.
struct Bar {
  game::UIBarController* controller = nullptr;
  game::UIBarInputController* input = nullptr;
  game::UISideBarAnimatorController* sidebar = nullptr;
  engine::Animator* sidebarAnimator = nullptr;
  // map, hangar, stats, leaderboards, menu, enlarge
  std::vector<engine::Button*> buttons;
  // The lit look of map, hangar, stats, leaderboards, menu.
  std::vector<engine::GameObject*> active;
  // Runs parallel to active: the same index means the same button in both.
  std::vector<engine::GameObject*> inactive;
};

// Follows the order in which BuildBar creates the buttons, so the values index Bar::buttons. Up to
// kMenu they index active and inactive as well; kEnlarge has no entry there.
enum ButtonIndex { kMap, kHangar, kStats, kLeaderboards, kMenu, kEnlarge };

// Registers four menu scenes that share one bar layout and differ in the state their bar starts
// with. Loading a scene runs BuildBar, which refills the handles in bar; a test then presses the
// engine buttons and checks the loaded scenes, the lit looks and the side bar. Handles copied out
// of bar before a load belong to the earlier scene.
class UIBarTest : public ::testing::Test {
protected:
  UIBarTest() {
    world.AddStandardScenes();
    for (const auto& [scene, state] :
         std::vector<std::pair<std::string, UIState>>{{"Map", UIState::Map},
                                                      {"Hangar", UIState::Hangar},
                                                      {"Statistics", UIState::Stats},
                                                      {"Leaderboards", UIState::Leaderboards}})
      world.AddScene(scene,
                     [this, state = state](engine::Scene& s, std::vector<engine::Component*>& installers) {
                       // The callback runs long after the loop has ended, so it holds its own copy
                       // of state; the loop's bindings are gone by then.
                       BuildBar(s, installers, state);
                     });
    world.StartApp();
  }

  void BuildBar(engine::Scene& scene, std::vector<engine::Component*>& installers, UIState state) {
    // Starts from empty handles. Otherwise the push_backs below would append to the previous
    // scene's lists, and index kMap would still give the old scene's button.
    bar = Bar{};
    engine::GameObject* root = scene.CreateObject("BottomBar");
    bar.controller = root->AddComponent<game::UIBarController>();
    bar.controller->currentState = state;
    auto* graphics = root->AddComponent<game::UIBarButtonGraphicsController>();
    bar.controller->buttonGraphics = graphics;
    auto* installer = root->AddComponent<game::UIBarInstaller>();
    installer->uiBarController = bar.controller;
    // The installer is handed back through the list, so the test world learns of it together with
    // the scene.
    installers.push_back(installer);

    std::vector<game::UIButton*> uiButtons;
    for (const char* name :
         {"MapButton", "HangarButton", "StatisticsButton", "LeaderboardsButton", "MenuButton", "Enlarge"}) {
      engine::GameObject* o = scene.CreateObject(name);
      o->SetParent(root, false);
      bar.buttons.push_back(o->AddComponent<engine::Button>());
      uiButtons.push_back(o->AddComponent<game::UIButton>());
      // Enlarge is the last name and has no lit look. Leaving here gives six entries in buttons
      // and uiButtons but five in active and inactive.
      if (std::string(name) == "Enlarge") break;
      auto* look = o->AddComponent<game::UIBarButton>();
      engine::GameObject* on = scene.CreateObject("Active");
      on->SetParent(o, false);
      engine::GameObject* off = scene.CreateObject("Inactive");
      off->SetParent(o, false);
      look->activeGraphics = on;
      look->deactiveGraphics = off;
      bar.active.push_back(on);
      bar.inactive.push_back(off);
    }
    graphics->mapButton = bar.buttons[kMap]->GetGameObject()->GetComponent<game::UIBarButton>();
    graphics->hangarButton = bar.buttons[kHangar]->GetGameObject()->GetComponent<game::UIBarButton>();
    graphics->statsButton = bar.buttons[kStats]->GetGameObject()->GetComponent<game::UIBarButton>();
    graphics->leaderboardsButton =
        bar.buttons[kLeaderboards]->GetGameObject()->GetComponent<game::UIBarButton>();
    graphics->menuButton = bar.buttons[kMenu]->GetGameObject()->GetComponent<game::UIBarButton>();

    // The input sits on an object of its own, so a test can switch it off while the bar and its
    // buttons stay active.
    engine::GameObject* inputObject = scene.CreateObject("Input");
    inputObject->SetParent(root, false);
    bar.input = inputObject->AddComponent<game::UIBarInputController>();
    bar.input->mapButton = uiButtons[kMap];
    bar.input->hangarButton = uiButtons[kHangar];
    bar.input->statsButton = uiButtons[kStats];
    bar.input->leaderboardsButton = uiButtons[kLeaderboards];
    bar.input->menuButton = uiButtons[kMenu];
    bar.input->enlargeButton = uiButtons[kEnlarge];

    engine::GameObject* sidebarObject = scene.CreateObject("SideBar");
    sidebarObject->SetParent(root, false);
    for (const char* part : {"Shade", "Panel"}) scene.CreateObject(part)->SetParent(sidebarObject, false);
    bar.sidebarAnimator = sidebarObject->AddComponent<engine::Animator>();
    // Names the animator controller as an asset; the animators member is given the default asset
    // root to find it under.
    bar.sidebarAnimator->controller = "Menus/SideBar";
    bar.sidebar = sidebarObject->AddComponent<game::UISideBarAnimatorController>();
    bar.sidebar->animator = bar.sidebarAnimator;
    bar.controller->sidebarController = bar.sidebar;
  }

  // Opens `scene` as the program does and lets its bar start.
  void Open(const char* scene) {
    world.runtime.Scenes().LoadScene(scene);
    world.Step(2);
    // Drops the events of the opening load itself, so that Loads reports just what happens
    // afterwards.
    world.events.clear();
  }
  // Presses the button and then runs 30 frames, enough for a scene load or a side bar animation to
  // show its effect. After a tap that loads a scene, bar refers to the new scene. A refused press
  // fails the test but returns from this helper alone, so the test body carries on.
  void Tap(ButtonIndex button) {
    ASSERT_TRUE(bar.buttons[button]->Press());
    world.Step(30);
  }
  // Which bar buttons show their lit look (and not the other), by index.
  std::vector<int> Lit() const {
    std::vector<int> lit;
    for (size_t i = 0; i < bar.active.size(); ++i) {
      // A button must show exactly one of its two looks; equal states mean both or neither.
      EXPECT_NE(bar.active[i]->ActiveSelf(), bar.inactive[i]->ActiveSelf())
          << "button " << i << " shows both or neither";
      if (bar.active[i]->ActiveSelf()) lit.push_back(static_cast<int>(i));
    }
    return lit;
  }
  // Picks the scene loads out of the world's event list and strips the five characters of "load ",
  // so "load Map" becomes "Map". The order and any repeated loads are kept, which lets a test
  // catch a scene loaded twice.
  Names Loads() const {
    Names loads;
    for (const std::string& e : world.events)
      if (e.rfind("load ", 0) == 0) loads.push_back(e.substr(5));
    return loads;
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  // Declared after world because it is built on world.runtime, and so also destroyed before it. It
  // exists by the time the constructor body starts the app.
  engine::AnimatorSystem animators{world.runtime, engine::AssetDatabase::DefaultRoot()};
  Bar bar;
};

TEST_F(UIBarTest, EachSceneStartsWithItsOwnButtonLitTheSideBarClosedAndNothingLoaded) {
  const struct {
    const char* scene;
    int lit;
  } cases[] = {{"Map", kMap}, {"Hangar", kHangar}, {"Statistics", kStats}, {"Leaderboards", kLeaderboards}};
  for (const auto& c : cases) {
    Open(c.scene);
    EXPECT_EQ(Lit(), (std::vector<int>{c.lit})) << c.scene;
    EXPECT_FALSE(bar.sidebar->IsActive()) << c.scene;
    EXPECT_EQ(bar.sidebarAnimator->CurrentState(), "Closed") << c.scene;
    // Half a second more at 60 frames a second would bring out a late load, which the two frames
    // of Open might miss.
    world.Step(30);
    EXPECT_TRUE(Loads().empty()) << c.scene << ": the own state loads nothing";
  }
}

TEST_F(UIBarTest, EveryOtherButtonLoadsItsScene) {
  const struct {
    ButtonIndex button;
    const char* scene;
  } cases[] = {{kHangar, "Hangar"},
               {kStats, "Statistics"},
               {kLeaderboards, "Leaderboards"},
               {kEnlarge, "Statistics"},
               {kMap, "Map"}};
  Open("Map");
  // The cases form one walk, each starting in the scene the last one loaded: Map, Hangar,
  // Statistics, Leaderboards, Statistics, Map. Enlarge is pressed in Leaderboards because it leads
  // to Statistics and must change the scene to be seen. The order therefore matters when a case is
  // added.
  for (const auto& c : cases) {
    world.events.clear();
    Tap(c.button);
    EXPECT_EQ(world.LoadedSceneNames(), (Names{c.scene})) << "button " << c.button;
    EXPECT_EQ(Loads(), (Names{c.scene})) << "button " << c.button;
  }
}

TEST_F(UIBarTest, OnTheMapMapWithTheSideBarOpenOnlyClosesIt) {
  Open("Map");
  Tap(kMenu);
  EXPECT_TRUE(bar.sidebar->IsActive());
  EXPECT_EQ(bar.sidebarAnimator->CurrentState(), "Show");
  EXPECT_EQ(Lit(), (std::vector<int>{kMenu}));

  // The side bar lies over the map, which is still the loaded scene, so going back to it has to
  // hide the side bar without a load.
  Tap(kMap);
  EXPECT_FALSE(bar.sidebar->IsActive());
  EXPECT_EQ(bar.sidebarAnimator->CurrentState(), "Hide");
  EXPECT_EQ(Lit(), (std::vector<int>{kMap}));
  EXPECT_TRUE(Loads().empty());
}

TEST_F(UIBarTest, MenuTwiceKeepsTheSideBarOpenAndHangarThenClosesItAndLoads) {
  Open("Map");
  Tap(kMenu);
  const float shownFor = bar.sidebarAnimator->NormalizedTime();
  ASSERT_GT(shownFor, 0);
  Tap(kMenu);
  EXPECT_TRUE(bar.sidebar->IsActive());
  EXPECT_GE(bar.sidebarAnimator->NormalizedTime(), shownFor) << "the second Show must not restart the slide";
  EXPECT_TRUE(Loads().empty());

  // Pressed directly instead of through Tap, so that the side bar and the lit button can be
  // checked before a frame runs. After Tap's 30 frames the handles would already point into the
  // Hangar scene.
  ASSERT_TRUE(bar.buttons[kHangar]->Press());
  EXPECT_FALSE(bar.sidebar->IsActive());
  EXPECT_EQ(bar.sidebarAnimator->CurrentState(), "Hide");
  EXPECT_EQ(Lit(), (std::vector<int>{kHangar}));
  world.Step(30);
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Hangar"}));
}

TEST_F(UIBarTest, HideWhileClosedPlaysNothing) {
  Open("Hangar");
  bar.sidebar->Hide();
  // The side bar was never shown, so a Hide state here would mean an animation sliding away
  // something that is not on screen.
  EXPECT_EQ(bar.sidebarAnimator->CurrentState(), "Closed");
}

TEST_F(UIBarTest, TheInputListensOnlyWhileActive) {
  Open("Map");
  bar.input->GetGameObject()->SetActive(false);
  // Tap expects each press to be accepted, so the buttons themselves still work; what is missing
  // is the input component passing the clicks on.
  for (ButtonIndex b : {kMap, kHangar, kStats, kLeaderboards, kMenu, kEnlarge}) Tap(b);
  EXPECT_FALSE(bar.sidebar->IsActive());
  EXPECT_TRUE(Loads().empty());
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Map"}));

  bar.input->GetGameObject()->SetActive(true);
  // Switching the input back on has to restore the subscriptions, or this tap would do nothing.
  Tap(kMenu);
  EXPECT_TRUE(bar.sidebar->IsActive());
}

TEST_F(UIBarTest, AButtonLeftEmptyIsSkipped) {
  Open("Statistics");
  // The field is cleared while the input is off, so that switching it on again makes it subscribe
  // with one button missing. The Hangar tap then shows that the remaining buttons were still
  // connected.
  bar.input->GetGameObject()->SetActive(false);
  bar.input->enlargeButton = nullptr;
  bar.input->GetGameObject()->SetActive(true);
  Tap(kHangar);
  EXPECT_EQ(world.LoadedSceneNames(), (Names{"Hangar"}));
}

}  // namespace
