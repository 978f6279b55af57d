/*
 * Runs Animator components frame by frame and checks what they leave behind: transforms, colours,
 * active flags and the methods called by animation events. A fixture test supplies clips and
 * controllers as inline JSON, gets an object from Animated, steps rt and then looks at the result.
 * Receiver methods append to the shared list g_calls, so its order is the order in which events
 * were delivered. The last test stands outside the fixture, because it needs a Runtime that has no
 * AnimatorSystem at first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/AnimationEndedNotifier.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/anim/AnimTestScene.h"

using namespace engine;

namespace {

// Shared by the receivers below. SetUp empties it for each test, and tests clear it between steps
// so that the next expectation lists only the new calls.
std::vector<std::string> g_calls;

// The tag tells several receivers apart when their calls land in the same list.
class Receiver : public Component {
public:
  std::string tag = "r";
  void Hit() { g_calls.push_back(tag + ".Hit"); }
  void Mid() { g_calls.push_back(tag + ".Mid"); }
  void End() { g_calls.push_back(tag + ".End"); }
};
// Never registered under its own type: its calls must come through the registration made for the
// base class.
class DerivedReceiver : public Receiver {};
// Has a Hit method but no registration, so its entry must not turn up in g_calls; a matching
// method name alone is not enough.
class Unregistered : public Component {
public:
  void Hit() { g_calls.push_back("unregistered"); }
};

// Deactivates its object from an animation event, as a slide-out's end does.
class SlideOut : public Component {
public:
  void SlideOutEnd() {
    g_calls.push_back("SlideOutEnd");
    gameObject().SetActive(false);
  }
};

struct AnimatorTest : animtest::AnimScene {
  // Runs before each fixture test, so the same type and name pairs are registered again and again.
  // The expected lists hold one call per receiver and event, which means a repeated registration
  // must not add a second call.
  void SetUp() override {
    g_calls.clear();
    AnimationEvents::Register<Receiver>("Hit", &Receiver::Hit);
    AnimationEvents::Register<Receiver>("Mid", &Receiver::Mid);
    AnimationEvents::Register<Receiver>("End", &Receiver::End);
    AnimationEvents::Register<SlideOut>("SlideOutEnd", &SlideOut::SlideOutEnd);
  }
};

}  // namespace

TEST_F(AnimatorTest, KeyframesMoveTheObjectAndItsChildrenByPath) {
  Clip("Move", R"({"length": 1, "tracks": [
    {"property": "position", "keys": [[0, [0, 0, 5]], [1, [10, 20, 5]]]},
    {"property": "rotation", "keys": [[0, 0], [1, 90]]},
    {"path": "Arm", "property": "scale", "keys": [[0, [1, 1]], [1, [3, 2]]]},
    {"path": "Arm/Hand", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "Arm/Hand", "property": "active", "keys": [[0, true], [0.75, false]]},
    {"path": "Panel", "property": "alpha", "keys": [[0, 1], [1, 0.5]]},
    {"path": "Panel", "property": "position", "keys": [[0, [0, 0]], [1, [100, 0]]]},
    {"path": "Panel/Icon", "property": "color", "keys": [[0, "#FFFFFF"], [1, "#000000"]]}
  ]})");
  Controller("MoveCtl", R"({"states": [{"name": "Move", "clip": "Move"}]})");
  Animator* a = Animated("Ship", "MoveCtl");
  GameObject* ship = &a->gameObject();
  // The children are created after the Animator, so their paths cannot be resolved while Animated
  // runs. The object names have to match the path parts in the clip, such as Arm/Hand.
  GameObject* arm = scene->CreateObject("Arm");
  arm->SetParent(ship, false);
  GameObject* hand = scene->CreateObject("Hand");
  hand->SetParent(arm, false);
  auto* sprite = hand->AddComponent<SpriteRenderer>();
  auto panelObject = std::make_unique<GameObject>("Panel");
  auto* panelRect = panelObject->AddComponent<RectTransform>();
  // AddRoot takes ownership and returns a plain pointer. panelRect stays valid, since moving the
  // unique_ptr does not move the object it points to.
  GameObject* panel = scene->AddRoot(std::move(panelObject));
  panel->SetParent(ship, false);
  panelRect->SetAnchors({0, 0}, {0, 0});
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* image = panel->AddComponent<Image>();
  auto iconObject = std::make_unique<GameObject>("Icon");
  iconObject->AddComponent<RectTransform>();
  GameObject* icon = scene->AddRoot(std::move(iconObject));
  icon->SetParent(panel, false);
  auto* iconImage = icon->AddComponent<Image>();

  // Thirty frames reach the middle of the 1 s clip, so each linear track should show the mean of
  // its two keys: rotation (0 + 90) / 2 = 45, and arm scale (1 + 3) / 2 = 2 by (1 + 2) / 2 = 1.5.
  rt.StepFrames(30, 1.0f / 60);  // half a second
  Transform& t = ship->transform();
  EXPECT_NEAR(t.LocalPosition().x, 5, 1e-3f);
  EXPECT_NEAR(t.LocalPosition().y, 10, 1e-3f);
  EXPECT_NEAR(t.LocalPosition().z, 5, 1e-3f);
  EXPECT_NEAR(t.LocalRotation(), 45, 1e-2f);
  EXPECT_NEAR(arm->transform().LocalScale().x, 2, 1e-3f);
  EXPECT_NEAR(arm->transform().LocalScale().y, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(arm->transform().LocalScale().z, 1);  // a 2D scale leaves z alone
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);  // the canvas group takes alpha before the image
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_NEAR(panelRect->AnchoredPosition().x, 50, 1e-3f);
  EXPECT_NEAR(iconImage->color.r, 0.5f, 1e-3f);

  // Sixteen more frames bring the time to 46/60, about 0.767 s. Fifteen would land right on the
  // key at 0.75 s, where rounding could decide the result.
  rt.StepFrames(16, 1.0f / 60);
  EXPECT_FALSE(hand->ActiveSelf());  // switched off at 0.75 s
  rt.StepFrames(30, 1.0f / 60);  // past the end: a loop-less clip holds its last frame
  EXPECT_NEAR(t.LocalPosition().x, 10, 1e-3f);
  // About 1.27 s have been played by now, yet the normalised time stops at 1 and does not count
  // on.
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 1);
}

TEST_F(AnimatorTest, EvaluatesAfterUpdateAndBeforeLateUpdate) {
  // Sixty units in one second make one unit per frame at 60 frames a second, so the height tells
  // how many evaluations have happened.
  Clip("Rise", R"({"length": 1, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [0, 60]]]}]})");
  Controller("RiseCtl", R"({"states": [{"name": "Rise", "clip": "Rise"}]})");
  // Each step adds two entries, the height seen by Update and then the one seen by LateUpdate, so
  // two steps must give 0, 1, 1, 2.
  struct Watcher : Component {
    std::vector<float> seen;
    void Update() override { seen.push_back(transform().LocalPosition().y); }
    void LateUpdate() override { seen.push_back(transform().LocalPosition().y); }
  };
  Animator* a = Animated("Probe", "RiseCtl");
  auto* w = a->gameObject().AddComponent<Watcher>();
  rt.Step(1.0f / 60);
  rt.Step(1.0f / 60);
  ASSERT_EQ(w->seen.size(), 4u);
  EXPECT_FLOAT_EQ(w->seen[0], 0);                       // Update before the first evaluation
  EXPECT_NEAR(w->seen[1], 1, 1e-4f);                    // LateUpdate sees the frame's pose
  EXPECT_NEAR(w->seen[2], 1, 1e-4f);
  EXPECT_NEAR(w->seen[3], 2, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrder) {
  Clip("Cycle", R"({"length": 1, "loop": true,
    "events": [{"time": 0, "function": "Hit"}, {"time": 0.5, "function": "Mid"}, {"time": 1, "function": "End"}]})");
  Controller("CycleCtl", R"({"states": [{"name": "Cycle", "clip": "Cycle"}]})");
  Animator* a = Animated("Drum", "CycleCtl");
  a->gameObject().AddComponent<Receiver>();
  // Quarter-second steps are exact in binary floating point, so four of them add up to precisely 1
  // and the end-of-pass check does not depend on rounding.
  rt.Step(0.25f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Hit"}));  // the start of the first pass
  rt.Step(0.25f);
  rt.Step(0.25f);
  rt.Step(0.25f);  // lands exactly on the end
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Hit", "r.Mid", "r.End"}));
  g_calls.clear();
  rt.Step(0.25f);  // the next pass begins: its start event fires now, once
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Hit"}));
  g_calls.clear();
  rt.Step(0.3f);
  rt.Step(0.3f);  // from 0.25 through 0.55 and 0.85: Mid once
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Mid"}));
  g_calls.clear();
  rt.Step(0.3f);  // 0.85 → 1.15: End of this pass, then Hit of the next, in order
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.End", "r.Hit"}));
  g_calls.clear();
  // Speed multiplies the step: 0.25 × 10 = 2.5 s. Counted from the start of the current pass, time
  // goes from 0.15 to 2.65, crossing Mid at 0.5, 1.5 and 2.5, and End followed by Hit at 1 and 2.
  a->speed = 10;
  rt.Step(0.25f);  // two and a half passes in one frame: each event once per pass
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Mid", "r.End", "r.Hit", "r.Mid", "r.End", "r.Hit", "r.Mid"}));
}

TEST_F(AnimatorTest, OnceClipsHoldOrMoveOnAndFireTheirEndOnce) {
  // The event sits exactly at the clip's length, so it must still fire when the clip stops there,
  // and must not fire again while the last frame is held.
  Clip("Shot", R"({"length": 0.5, "events": [{"time": 0.5, "function": "End"}],
    "tracks": [{"property": "rotation", "keys": [[0, 0], [0.5, 30]]}]})");
  Clip("Spin", R"({"length": 1, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, 100], [1, 200]]}]})");
  Controller("ShotCtl", R"({"states": [
    {"name": "Shot", "clip": "Shot", "next": "Spin"},
    {"name": "Spin", "clip": "Spin"},
    {"name": "Once", "clip": "Shot"}]})");
  Animator* a = Animated("Gun", "ShotCtl");
  a->gameObject().AddComponent<Receiver>();
  // One second covers the 0.5 s shot and part of a Spin pass. The rotation is checked against
  // Spin's own range, 100 to 200, which Shot, running from 0 to 30, cannot produce.
  rt.StepFrames(10, 0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.End"}));
  EXPECT_EQ(a->CurrentState(), "Spin");
  float r = a->transform().LocalRotation();
  EXPECT_GT(r, 100);
  EXPECT_LT(r, 200);

  g_calls.clear();
  // Once uses the same clip but has no next state, so after 2 s it is still current and holds the
  // final rotation of 30.
  a->Play("Once");
  rt.StepFrames(20, 0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.End"}));
  EXPECT_EQ(a->CurrentState(), "Once");
  EXPECT_FLOAT_EQ(a->transform().LocalRotation(), 30);

  // Playing the same state: ignored while it runs, restarted once it has ended.
  a->Play("Once");
  // A tenth of a second into a 0.5 s clip is a normalised time of 0.2, which shows that the
  // finished state did start over.
  rt.Step(0.1f);
  EXPECT_NEAR(a->NormalizedTime(), 0.2f, 1e-5f);
  a->Play("Once");
  EXPECT_NEAR(a->NormalizedTime(), 0.2f, 1e-5f);
  // Giving a time makes the call count even while the state is running, and the new time can be
  // read back before the next step.
  a->Play("Once", 0, 0);
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeStartsThereOnAllLayers) {
  Clip("Walk", R"({"length": 2, "loop": true, "events": [{"time": 0.5, "function": "Hit"}, {"time": 1, "function": "Mid"}],
    "tracks": [{"property": "position", "keys": [[0, [0, 0]], [2, [200, 0]]]}]})");
  Clip("Blink", R"({"length": 1, "tracks": [{"path": "Eye", "property": "alpha", "keys": [[0, 1], [1, 0]]}]})");
  Controller("Eye", R"({"layers": [
    {"name": "Body", "states": [{"name": "Idle", "clip": "Walk"}]},
    {"name": "Face", "states": [{"name": "Idle", "clip": "Blink"}, {"name": "Other", "clip": "Blink"}]}]})");
  // The Animator's object and its child are both called Eye. Track paths start below the
  // Animator's object, so the alpha track has to reach the child's sprite.
  Animator* a = Animated("Eye", "Eye");
  GameObject* eye = scene->CreateObject("Eye");
  eye->SetParent(&a->gameObject(), false);
  auto* sprite = eye->AddComponent<SpriteRenderer>();
  a->gameObject().AddComponent<Receiver>();
  a->Play("Other", 1, 0);
  // Layer -1 addresses both layers: each has a state named Idle, and the Face layer leaves Other
  // before a single frame was played.
  a->Play("Idle", -1, 0.5f);
  EXPECT_EQ(a->CurrentState(1), "Idle");
  // Half of the 2 s walk is 1 s, where x is 100; half of the 1 s blink gives alpha 0.5. The tiny
  // step moves x by only 0.1, within the tolerance. Mid lies at the 1 s start and fires, while Hit
  // at 0.5 s is passed over.
  rt.Step(0.001f);
  EXPECT_NEAR(a->transform().LocalPosition().x, 100, 0.2f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Mid"}));  // events before the start are skipped, at it fire

  a->Play("Idle", 0, 1.75f);  // a loop wraps: 0.75
  // A normalised 0.75 of the 2 s clip is 1.5 s, and x moves 100 units a second, hence 150.
  rt.Step(0.0001f);
  EXPECT_NEAR(a->transform().LocalPosition().x, 150, 0.1f);
}

TEST_F(AnimatorTest, RegisteredMethodsAreCalledOnEveryEnabledComponentOfTheType) {
  Clip("Beat", R"({"length": 1, "events": [{"time": 0.1, "function": "Hit"}, {"time": 0.2, "function": "Nobody"}]})");
  Controller("BeatCtl", R"({"states": [{"name": "Beat", "clip": "Beat"}]})");
  Animator* a = Animated("Drum", "BeatCtl");
  GameObject* o = &a->gameObject();
  // Four components on this object could answer Hit, added in the order first, unregistered,
  // derived, disabled. The two that should are expected in the order they were added.
  o->AddComponent<Receiver>()->tag = "first";
  o->AddComponent<Unregistered>();
  o->AddComponent<DerivedReceiver>()->tag = "derived";
  auto* off = o->AddComponent<Receiver>();
  off->tag = "disabled";
  off->SetEnabled(false);
  // Events go to components on the Animator's own object, so this receiver one level down must
  // stay silent.
  GameObject* child = scene->CreateObject("Child");
  child->SetParent(o, false);
  child->AddComponent<Receiver>()->tag = "child";
  // The warning about Nobody is expected, so console output is off while the frames run;
  // LogCapture still collects the lines for counting.
  Log::SetConsoleEnabled(false);
  LogCapture logs;
  rt.StepFrames(5, 0.1f);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Hit", "derived.Hit"}));
  int warnings = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching warnings. The clip does not
  // loop, so the event comes up once and one warning is right.
  for (const auto& l : logs.Lines())
    warnings += l.level == LogLevel::Warning && l.text.find("\"Nobody\" has no receiver") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, AnEventThatDeactivatesTheObjectDropsTheRest) {
  // Both events share the time 0.2, so the test depends on equal times keeping their order in the
  // JSON: SlideOutEnd has to run before Hit for there to be something left to drop.
  Clip("Out", R"({"length": 0.2, "events": [{"time": 0.2, "function": "SlideOutEnd"}, {"time": 0.2, "function": "Hit"}]})");
  // Both states play the same clip, so only the state's name can show whether Play took effect.
  Controller("OutCtl", R"({"states": [{"name": "Idle", "clip": "Out"}, {"name": "SlideOut", "clip": "Out"}]})");
  Animator* a = Animated("Curtain", "OutCtl");
  a->gameObject().AddComponent<SlideOut>();
  a->gameObject().AddComponent<Receiver>();
  rt.StepFrames(3, 0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"SlideOutEnd"}));
  EXPECT_FALSE(a->gameObject().ActiveSelf());
  // An Animator on an inactive object is no longer counted by the system.
  EXPECT_EQ(system.AnimatorCount(), 0u);

  // Played while inactive, the state survives the activation; the notifier relays its end.
  g_calls.clear();
  a->Play("SlideOut");
  auto* notifier = a->gameObject().AddComponent<AnimationEndedNotifier>();
  int ended = 0;
  // The handler refers to ended, which is declared first and so outlives the subscription when the
  // test returns.
  Subscription s = notifier->OnAnimationEnded.Subscribe([&] { ended++; });
  a->gameObject().SetActive(true);
  // A fresh start would have put the controller in Idle, its first state.
  EXPECT_EQ(a->CurrentState(), "SlideOut");
  rt.StepFrames(3, 0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"SlideOutEnd"}));
  EXPECT_EQ(ended, 0);  // not an "AnimationEnded" event
}

TEST_F(AnimatorTest, BlendParameterMixesTheTwoNearestClips) {
  Clip("Left", R"({"length": 1, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, -30], [1, -30]]},
    {"property": "position", "keys": [[0, [-1, 0]], [1, [-1, 0]]]}]})");
  Clip("Centre", R"({"length": 1, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, 0]]}]})");
  Clip("Right", R"({"length": 1, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, 30], [1, 30]]},
    {"path": "Flame", "property": "active", "keys": [[0, true]]}]})");
  // The thresholds are listed as 1, -1, 0, so picking neighbours must not rely on the order in the
  // file.
  Controller("Bank", R"({"parameters": {"Blend": 0}, "states": [{"name": "Bank", "blend": {"parameter": "Blend",
    "motions": [{"clip": "Right", "threshold": 1}, {"clip": "Left", "threshold": -1}, {"clip": "Centre", "threshold": 0}]}}]})");
  Animator* a = Animated("Ship", "Bank");
  GameObject* flame = scene->CreateObject("Flame");
  flame->SetParent(&a->gameObject(), false);
  // Switched off beforehand, so that only the Right clip's active track can turn it on.
  flame->SetActive(false);
  // Between thresholds the rotation is mixed by distance: -0.5 is midway from Left to Centre,
  // giving -15, and 0.25 gives 0.25 × 30 = 7.5. Values outside the range, -2 and 5, take the
  // outermost clip unmixed.
  struct Case {
    float blend, rotation;
  } cases[] = {{-1, -30}, {-2, -30}, {-0.5f, -15}, {0, 0}, {0.25f, 7.5f}, {1, 30}, {5, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    a->SetFloat("Blend", c.blend);
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), c.blend);
    rt.Step(0.1f);
    EXPECT_NEAR(a->transform().LocalRotation(), c.rotation, 1e-3f);
  }
  EXPECT_TRUE(flame->ActiveSelf());  // a property only one of the two clips animates takes its value
  a->SetFloat("Blend", -0.5f);
  rt.Step(0.1f);
  // The value is -1, not -0.5: a track missing from the other clip is applied in full and not
  // weighted down.
  EXPECT_NEAR(a->transform().LocalPosition().x, -1, 1e-4f);  // only the left clip moves it
  Log::SetConsoleEnabled(false);
  LogCapture logs;
  // The controller declares only Blend. Setting an unknown parameter twice logs a single line, and
  // reading it gives 0.
  a->SetFloat("Speed", 1);
  a->SetFloat("Speed", 2);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(logs.Lines().size(), 1u);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndRestartsWhenEnabled) {
  Clip("Slide", R"({"length": 1, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [100, 0]]]}]})");
  Controller("SlideCtl", R"({"states": [{"name": "Slide", "clip": "Slide"}]})");
  Animator* a = Animated("Panel", "SlideCtl");
  rt.StepFrames(5, 0.1f);
  EXPECT_NEAR(a->transform().LocalPosition().x, 50, 1e-3f);
  a->SetEnabled(false);
  rt.StepFrames(5, 0.1f);
  EXPECT_NEAR(a->transform().LocalPosition().x, 50, 1e-3f);
  // Enabling starts the state from the beginning, so one 0.1 s step gives 10, where resuming would
  // have given 60.
  a->SetEnabled(true);
  rt.Step(0.1f);
  EXPECT_NEAR(a->transform().LocalPosition().x, 10, 1e-3f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  Clip("Fade", R"({"length": 1, "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 100]]}]})");
  Controller("FadeCtl", R"({"states": [{"name": "Fade", "clip": "Fade"}]})");
  Animator* scaled = Animated("Game", "FadeCtl");
  Animator* ui = Animated("Menu", "FadeCtl");
  ui->updateMode = AnimatorUpdateMode::UnscaledTime;
  // A time scale of zero stops scaled time only. The Menu animator still gets 3 × 0.1 s of a turn
  // at 100 degrees a second, which is 30.
  rt.GetTime().SetTimeScale(0);
  rt.StepFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(scaled->transform().LocalRotation(), 0);
  EXPECT_NEAR(ui->transform().LocalRotation(), 30, 1e-3f);
}

TEST_F(AnimatorTest, TheRepositoryDemoControllerPlaysFromItsFile) {
  Animator* a = Animated("Popup", "Demo/Demo");
  auto* notifier = a->gameObject().AddComponent<AnimationEndedNotifier>();
  int ended = 0;
  Subscription s = notifier->OnAnimationEnded.Subscribe([&] { ended++; });
  // Half a second is enough for the default PopIn to finish: its end is relayed once and the
  // controller has moved on to Idle.
  rt.StepFrames(30, 1.0f / 60);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(a->CurrentState(), "Idle");
  a->Play("PopOut");
  rt.StepFrames(30, 1.0f / 60);
  EXPECT_FALSE(a->gameObject().ActiveSelf());

  Log::SetConsoleEnabled(false);
  LogCapture logs;
  Animator* broken = Animated("Broken", "Demo/Nothing");
  // Neither Play nor a frame on an Animator without a controller may crash or repeat the
  // complaint; the single error counted below covers both.
  broken->Play("Idle");
  rt.Step();
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(logs.CountErrors(), 1);
  EXPECT_TRUE(logs.Contains("assets/anim/Demo/Nothing.controller.json: no such controller", LogLevel::Error));
}

TEST(AnimatorSystemTest, AnimatorsActiveBeforeTheSystemJoinIt) {
  Runtime rt;
  Scene* scene = rt.Scenes().CreateScene("Early");
  GameObject* o = scene->CreateObject("Popup");
  // The object is inactive while the component is added, so the controller name is already set
  // when activation first needs it.
  o->SetActive(false);
  auto* a = o->AddComponent<Animator>();
  a->controller = "Demo/Demo";
  Log::SetConsoleEnabled(false);
  o->SetActive(true);  // no system yet: reported, and tried again later
  Log::SetConsoleEnabled(true);
  {
    // The constructor must pick up Animators that are already active, as the count of 1 shows
    // before a frame has run. The inner block ends the system's life while the Runtime and the
    // scene live on.
    AnimatorSystem system(rt, std::string(NF_SOURCE_DIR) + "/assets");
    EXPECT_EQ(system.AnimatorCount(), 1u);
    rt.StepFrames(30, 1.0f / 60);
    EXPECT_EQ(a->CurrentState(), "Idle");
  }
  float t = a->NormalizedTime();
  rt.StepFrames(5, 1.0f / 60);  // the system is gone: nothing advances it, nothing breaks
  EXPECT_FLOAT_EQ(a->NormalizedTime(), t);
}
