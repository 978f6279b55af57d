// The small pieces of the level-end screens: an object that shows on command and hides itself
// when it was never shown, and the pop-up value that counts, waits and hides through its animation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Text.h"
#include "game/economy/LevelEndTestKit.h"
#include "game/ui/ActivableObject.h"
#include "game/ui/ScoreTextUpdater.h"
#include "game/ui/ValueHighlightView.h"

namespace levelend_test {
namespace {

using ActivableObjectTest = LevelEndFixture;

// The hidden object is switched on with SetActive but never told to show, so its first frame turns
// it off. The other one had Activate called before that same frame and must still be on after it.
TEST_F(ActivableObjectTest, AScreenNeverShownHidesOnItsFirstFrameAndOneShownStays) {
  GameObject* hidden = Make("Hidden");
  hidden->AddComponent<game::ActivableObject>();
  hidden->SetActive(true);
  GameObject* shown = Make("Shown");
  auto* screen = shown->AddComponent<game::ActivableObject>();
  screen->Activate();  // before its first frame
  Step();
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_TRUE(shown->ActiveSelf());
  screen->Deactivate();
  EXPECT_FALSE(shown->ActiveSelf());
  screen->Activate();
  Step();
  EXPECT_TRUE(shown->ActiveSelf()) << "a later start does not hide it again";
}

class ValueHighlightViewTest : public LevelEndFixture {
protected:
  ValueHighlightViewTest() {
    game::ValueHighlightView::RegisterAnimationEvents();
    std::string error;
    const auto clip = nlohmann::json::parse(
        R"({"length": 0.25, "tracks": [{"property": "scale", "keys": [[0, 1], [0.25, 0.5]]}],
            "events": [{"time": 0.25, "function": "HideFromAnim"}]})");
    EXPECT_TRUE(engine::AnimationClip::FromJson(clip, "Hide", hideClip, error)) << error;
    // Both states play the same clip. Idle runs it at speed 0, so it stays at time 0 and does not
    // reach the event at 0.25 s; Hide runs it at normal speed, and reaching its end fires
    // HideFromAnim.
    const auto states = nlohmann::json::parse(R"({"states": [{"name": "Idle", "clip": "Hide", "speed": 0},
                                                             {"name": "Hide", "clip": "Hide"}]})");
    // The lookup ignores the name it is given and hands out a pointer to hideClip, so the clip has
    // to be filled in first and must stay in place while the controller is used.
    EXPECT_TRUE(engine::AnimatorController::FromJson(
        states, "Highlight", [this](std::string_view, std::string&) { return &hideClip; }, controller, error))
        << error;

    object = Make("Highlight");
    view = object->AddComponent<game::ValueHighlightView>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(&controller);
    view->animator = animator;
    GameObject* valueObject = Make("Value", {}, object);
    // The child is switched on here while its parent still waits for Show, so turning the parent
    // on is enough to bring the label up.
    valueObject->SetActive(true);
    label = valueObject->AddComponent<engine::Text>();
    counter = valueObject->AddComponent<game::ScoreTextUpdater>();
    counter->scoreText = label;
    counter->updateDelay = 0.5f;
    view->valueUpdater = counter;
  }
  engine::AnimatorSystem animators{rt, engine::AssetDatabase::DefaultRoot()};
  engine::AnimationClip hideClip;
  engine::AnimatorController controller;
  GameObject* object = nullptr;
  game::ValueHighlightView* view = nullptr;
  engine::Text* label = nullptr;
  game::ScoreTextUpdater* counter = nullptr;
};

// The 90 set first is a decoy: a count that began at the shown number would start there instead of
// at 0.
TEST_F(ValueHighlightViewTest, CountsFromZeroUnderItsTitleThenHidesThroughItsAnimation) {
  counter->UpdateScoreInstantly(90);
  view->Show("COINS", 40);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(label->GetText(), "COINS 0") << "the count starts from 0, not from what was shown";
  Step(4);  // 0.5 s: the count is over
  EXPECT_EQ(label->GetText(), "COINS 40");
  // "Hide" starts UpdateDelay + 0.2 s = 0.7 s after Show and its end hides the view 0.25 s later.
  Step(1);
  // Five frames of 0.125 s make 0.625 s, still short of the 0.7 s at which the hide begins. Four
  // more make 1.125 s, past its end at about 0.95 s.
  EXPECT_TRUE(object->ActiveSelf());
  Step(4);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ValueHighlightViewTest, AValueToldToStayStays) {
  view->Show("DEATHS", 3, /*hideOnFinish=*/false);
  // 40 frames are 5 s, far beyond the moment a view that hides itself would be gone.
  Step(40);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(label->GetText(), "DEATHS 3");
}

}  // namespace
}  // namespace levelend_test
