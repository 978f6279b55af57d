// The press animation of the hangar's plates: "ButtonPress" from its start on every click while
// the animator component is active, nothing once it is switched off.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/hangar/UIButtonPressAnimator.h"
#include "game/menus/UIButton.h"

namespace {

// Puts a button, an animator and the press component on one object, clicks through Button::Press
// and reads the result from the animator's state and normalized time. A click shows up there after
// frames have run, so each test steps the runtime between clicking and checking. The constructor's
// own step leaves the object started before the first click.
class UIButtonPressAnimatorTest : public ::testing::Test {
protected:
  UIButtonPressAnimatorTest() {
    engine::GameObject* o = runtime.Scenes().CreateScene("Hangar")->CreateObject("Buy");
    button = o->AddComponent<engine::Button>();
    o->AddComponent<game::UIButton>();
    animator = o->AddComponent<engine::Animator>();
    animator->controller = "Menus/ButtonPress";
    press = o->AddComponent<game::UIButtonPressAnimator>();  // takes the animator and button beside it
    runtime.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
  }

  // Declared before the animator system, which takes it by reference, so it is built first and
  // destroyed last.
  engine::Runtime runtime;
  engine::AnimatorSystem animators{runtime, engine::AssetDatabase::DefaultRoot()};
  engine::Button* button = nullptr;
  engine::Animator* animator = nullptr;
  game::UIButtonPressAnimator* press = nullptr;
};

TEST_F(UIButtonPressAnimatorTest, EachClickPlaysThePressFromItsStart) {
  EXPECT_EQ(animator->CurrentState(), "Idle");
  button->Press();
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "ButtonPress");
  const float partWay = animator->NormalizedTime();
  button->Press();
  Frames(1);
  EXPECT_LT(animator->NormalizedTime(), partWay) << "a second click starts the squeeze again";
  // Thirty frames are half a second, long enough for the press to end and the state to fall back
  // to "Idle".
  Frames(30);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(UIButtonPressAnimatorTest, SwitchedOffItPlaysNothing) {
  press->SetEnabled(false);
  button->Press();
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

}  // namespace
