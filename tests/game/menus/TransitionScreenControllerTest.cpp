// The transition screen: the slide-in's wall-clock wait, the blocking layer that takes every tap
// between slide-in and slide-out, the slide-out that hides the screen at the end of its animation,
// and the scene service sliding at its steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"
#include "game/menus/TransitionScreenAnimator.h"
#include "game/menus/TransitionScreenController.h"

namespace {

// Puts a clickable button on one canvas and the transition screen on another above it, then drives
// the controller through slide-ins and slide-outs. SlideInAsync shows the screen and the blocking
// layer at once and completes after the screen's delay; SlideOut lifts the blocking layer at once,
// while the screen itself stays until the SlideOutEnd event of its animation. Tests start the
// slide-in as an app task, step frames of a known length and look at the task's counter, the two
// objects and the number of clicks that reached the button.
struct TransitionTest : uitest::UiScene {
  void SetUp() override {
    uitest::UiScene::SetUp();
    // The slide-out clip names its event as a string, so the method has to be registered under
    // exactly that name before a clip can call it.
    engine::AnimationEvents::Register<game::TransitionScreenAnimator>(
        "SlideOutEnd", &game::TransitionScreenAnimator::SlideOutEnd);
    events = std::make_unique<engine::EventSystem>(rt, input);
    // A button of the scene below the screen.
    button = Box("Level", {0, 0}, {300, 300});
    button->AddComponent<engine::Image>();
    clicks = button->AddComponent<engine::Button>()->OnClick.Subscribe([this] { ++clicked; });

    animators = std::make_unique<engine::AnimatorSystem>(rt, std::filesystem::path());
    // Built inactive, as a scene file is: the controller's OnEnable sees its fields.
    engine::GameObject* top = NewRectObject("TransitionCanvas");
    top->SetActive(false);
    // The high order puts this canvas above the one with the Level button, so the blocking layer
    // is hit first.
    top->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    blocking = Rect("UiBlocking", {0, 0}, {1, 1}, {0, 0}, {0, 0}, top);
    blocking->AddComponent<engine::Image>();
    screenObject = Rect("Screen", {0, 0}, {1, 1}, {0, 0}, {0, 0}, top);
    // Starts hidden, so that finding it active later proves that the slide-in showed it.
    screenObject->SetActive(false);
    animator = screenObject->AddComponent<engine::Animator>();
    screen = screenObject->AddComponent<game::TransitionScreenAnimator>();
    screen->Reset();
    controller = top->AddComponent<game::TransitionScreenController>();
    controller->transitionScreenAnimator = screen;
    controller->uiBlocking = blocking;
    top->SetActive(true);
  }
  void TearDown() override {
    // Both systems were built on rt, so they are released before the base class tears down.
    events.reset();
    animators.reset();
    uitest::UiScene::TearDown();
  }
  // Counts finished slide-ins instead of setting a flag, so a second one can be told from the
  // first. Controller and counter come in as parameters, which the coroutine keeps in its own
  // frame across the wait.
  static engine::Task SlideIn(game::TransitionScreenController* c, int* done) {
    co_await c->SlideInAsync();
    ++*done;
  }

  std::unique_ptr<engine::EventSystem> events;
  std::unique_ptr<engine::AnimatorSystem> animators;
  engine::GameObject* button = nullptr;
  engine::GameObject* blocking = nullptr;
  engine::GameObject* screenObject = nullptr;
  engine::Animator* animator = nullptr;
  game::TransitionScreenAnimator* screen = nullptr;
  game::TransitionScreenController* controller = nullptr;
  engine::Subscription clicks;
  int clicked = 0;
};

TEST_F(TransitionTest, TheFirstControllerIsTheInstanceAndHidesTheBlockingLayer) {
  EXPECT_EQ(game::TransitionScreenController::Instance(), controller);
  EXPECT_FALSE(blocking->ActiveSelf());
  // A second controller must not take over the instance while the first one lives.
  engine::GameObject* other = NewRectObject("Other");
  auto* second = other->AddComponent<game::TransitionScreenController>();
  EXPECT_NE(game::TransitionScreenController::Instance(), second);
}

TEST_F(TransitionTest, TheSlideInWaitsWholeMillisecondsOfWallClockTimeEvenWhilePaused) {
  const struct {
    float delay;
    int milliseconds;
  } cases[] = {{0.0015f, 1}, {0.4f, 400}, {0.0f, 0}, {0.0009f, 0}, {3.0f, 3000}};
  // Fractions of a millisecond are cut off, not rounded: 0.0015 s gives 1 and 0.0009 s gives 0,
  // where rounding would give 2 and 1. The comma expression sets the delay before asking for the
  // result.
  for (const auto& c : cases)
    EXPECT_EQ((screen->slideInDelay = c.delay, screen->SlideInMilliseconds()), c.milliseconds) << c.delay;

  // A wait of 100 ms lies between the two checks below: five frames fall short of it and seven
  // pass it. With the time scale at 0, a wait on game time would never end.
  screen->slideInDelay = 0.1f;
  rt.GetTime().SetTimeScale(0);
  int done = 0;
  rt.GetScheduler().RunAppTask(SlideIn(controller, &done));
  EXPECT_TRUE(screenObject->ActiveSelf()) << "the screen shows at once";
  EXPECT_TRUE(blocking->ActiveSelf());
  rt.StepFrames(5, 1.0f / 60);  // 83 ms
  EXPECT_EQ(done, 0);
  rt.StepFrames(2, 1.0f / 60);  // 117 ms
  EXPECT_EQ(done, 1) << "wall-clock time, while the game clock stands still";

  screen->slideInDelay = 0;
  rt.GetScheduler().RunAppTask(SlideIn(controller, &done));
  // No frame is stepped between starting the task and this check, so the slide-in has to finish
  // within RunAppTask itself.
  EXPECT_EQ(done, 2) << "a slide-in of 0 completes without waiting";
}

TEST_F(TransitionTest, ATapMidSlideIsTakenByTheBlockingLayerUntilTheSlideOut) {
  const engine::Vec2 onButton = ScreenOf({0, 0});
  Tap(onButton);
  EXPECT_EQ(clicked, 1);

  // Half a second is 30 frames, long enough for a tap to fall inside the slide; the 40 frames
  // stepped afterwards, about 667 ms, take it past the end.
  screen->slideInDelay = 0.5f;
  int done = 0;
  rt.GetScheduler().RunAppTask(SlideIn(controller, &done));
  Tap(onButton);
  EXPECT_EQ(done, 0) << "mid-slide";
  EXPECT_EQ(clicked, 1) << "the tap went to the blocking layer";
  rt.StepFrames(40, 1.0f / 60);
  EXPECT_EQ(done, 1);
  Tap(onButton);
  EXPECT_EQ(clicked, 1) << "still covered until the slide-out";

  controller->SlideOut();
  // The layer goes within the SlideOut call, before a frame passes, so the next tap reaches the
  // button again.
  EXPECT_FALSE(blocking->ActiveSelf());
  Tap(onButton);
  EXPECT_EQ(clicked, 2);
}

TEST_F(TransitionTest, TheSlideOutHidesTheScreenAtTheEndOfItsAnimation) {
  engine::AnimationClip in, out;
  std::string error;
  ASSERT_TRUE(engine::AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 0.2, "tracks": []})"), "In",
                                              in, error))
      << error;
  // The event sits at 0.2 s, the very end of the clip, and that is what hides the screen.
  ASSERT_TRUE(engine::AnimationClip::FromJson(
      nlohmann::json::parse(
          R"({"length": 0.2, "tracks": [], "events": [{"time": 0.2, "function": "SlideOutEnd"}]})"),
      "Out", out, error))
      << error;
  engine::AnimatorController states;
  // The controller's states refer to clips by name; this lookup gives the local clip "In" for that
  // name and the other one for any other.
  const auto clips = [&](std::string_view name, std::string&) -> const engine::AnimationClip* {
    return name == "In" ? &in : &out;
  };
  ASSERT_TRUE(engine::AnimatorController::FromJson(
      nlohmann::json::parse(R"({"default": "SlideIn", "states": [{"name": "SlideIn", "clip": "In"},
                                                                   {"name": "SlideOut", "clip": "Out"}]})"),
      "Transition", clips, states, error))
      << error;
  animator->SetController(&states);

  // With no delay the slide-in task is over at once, which leaves the animation as the one thing
  // still taking time.
  screen->slideInDelay = 0;
  int done = 0;
  rt.GetScheduler().RunAppTask(SlideIn(controller, &done));
  rt.Step();
  EXPECT_TRUE(animator->IsInState("SlideIn"));
  controller->SlideOut();
  rt.Step();
  EXPECT_TRUE(screenObject->ActiveSelf()) << "the slide-out is still playing";
  EXPECT_TRUE(animator->IsInState("SlideOut"));
  // 20 frames are about 333 ms, well past the 0.2 s clip, so its closing event has fired by then.
  rt.StepFrames(20, 1.0f / 60);
  EXPECT_FALSE(screenObject->ActiveSelf());
}

}  // namespace
