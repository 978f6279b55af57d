/*
 * Exercises small interface components: frame rate counting and display, safe area layout, height
 * fitting, an animation event and a fixed-size scrollbar handle. Tests that need a scene take the
 * runtime and canvas from UiScene, while the counter and the notifier are also used as bare
 * objects. Several layout components act when their object becomes active, so those tests add them
 * to an inactive object, configure it and then activate it; switching it off and on runs the
 * component again. Screen size and safe area are global state that the tests set before
 * activation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/AnimationEndedNotifier.h"
#include "engine/ui/FPSCounter.h"
#include "engine/ui/FPSReader.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PreferredHeightFitter.h"
#include "engine/ui/SafeAreaUtils.h"
#include "engine/ui/SafeCanvasArea.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollbarFixedSize.h"
#include "engine/ui/TargetFrameRateSwitcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnsafeAreaBackground.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

struct UiComponentTest : uitest::UiScene {};

// The counter averages the rates of the frames, not the time they took. Five frames at 20 and five
// at 40 give (5 * 20 + 5 * 40) / 10 = 30, whereas ten frames over 0.375 seconds would give 26.7.
TEST(FPSCounterTest, AveragesEveryTenFramesAndSkipsZeroFrames) {
  FPSCounter counter;
  for (int i = 0; i < 9; ++i) counter.AddFrame(1.0f / 50);
  EXPECT_EQ(counter.CurrentFps(), 0);  // nothing until ten frames were seen
  counter.AddFrame(1.0f / 50);
  EXPECT_NEAR(counter.CurrentFps(), 50, 1e-3f);
  for (int i = 0; i < 5; ++i) counter.AddFrame(1.0f / 20);
  // Zero frames must not count towards the ten either: the five frames at 20 stay pending through
  // all hundred, and the next five complete the group.
  for (int i = 0; i < 100; ++i) counter.AddFrame(0);  // paused or stalled clock: no infinity
  EXPECT_NEAR(counter.CurrentFps(), 50, 1e-3f);
  for (int i = 0; i < 5; ++i) counter.AddFrame(1.0f / 40);
  EXPECT_NEAR(counter.CurrentFps(), 30, 1e-3f);
  EXPECT_TRUE(std::isfinite(counter.CurrentFps()));
}

TEST_F(UiComponentTest, FPSReaderShowsTwoDigitsAndCounterRunsWhilePaused) {
  GameObject* o = Box("Fps", {0, 0}, {200, 80});
  auto* text = o->AddComponent<Text>();
  auto* counter = o->AddComponent<FPSCounter>();
  auto* reader = o->AddComponent<FPSReader>();
  reader->fpsText = text;
  reader->fpsCounter = counter;
  // With the time scale at 0, scaled time stands still; the counter still reaches 60, so it has to
  // measure unscaled frame time.
  rt.GetTime().SetTimeScale(0);
  rt.StepFrames(10, 1.0f / 60);
  EXPECT_NEAR(counter->CurrentFps(), 60, 0.01f);
  rt.Step(0);  // a zero frame neither breaks the average nor the label
  EXPECT_EQ(text->text, "60");
  // Ten direct calls fill one whole group, so the average becomes 7.4. The label drops the
  // fraction and pads the 7 with a zero to two digits.
  for (int i = 0; i < 10; ++i) counter->AddFrame(1.0f / 7.4f);
  rt.Step(0);
  EXPECT_EQ(text->text, "07");
}

TEST_F(UiComponentTest, TargetFrameRateSwitcherTogglesAndLogs) {
  LogCapture logs;
  // Set before the component is added, because the component takes the rate it finds as its
  // default and toggles between that and 60.
  rt.GetTime().SetTargetFrameRate(30);
  auto* s = scene->CreateObject("Fps")->AddComponent<TargetFrameRateSwitcher>();
  EXPECT_EQ(s->DefaultTargetFps(), 30);
  s->ToggleFps();
  EXPECT_EQ(rt.GetTime().TargetFrameRate(), 60);
  EXPECT_TRUE(logs.Contains("Toggling FPS - 60", LogLevel::Info));
  s->ToggleFps();
  EXPECT_EQ(rt.GetTime().TargetFrameRate(), 30);
  EXPECT_TRUE(logs.Contains("Toggling FPS - 30", LogLevel::Info));
}

TEST_F(UiComponentTest, SafeAreaAnchorsAndTheComponentsThatUseThem) {
  Screen::SetSize(1000, 2000);
  Screen::SetSafeArea({50, 100, 900, 1700});
  // Anchors are the safe area's edges as fractions of the screen: 50 / 1000 and 100 / 2000 for the
  // minimum, (50 + 900) / 1000 and (100 + 1700) / 2000 for the maximum.
  EXPECT_EQ(SafeAreaUtils::GetAnchorMin(), (Vec2{0.05f, 0.05f}));
  EXPECT_EQ(SafeAreaUtils::GetAnchorMax(), (Vec2{0.95f, 0.9f}));

  GameObject* panel = Rect("Safe", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // This local hides the fixture's runtime of the same name for the rest of the test.
  auto& rt = static_cast<RectTransform&>(panel->transform());
  rt.SetOffsetMin({12, 34});
  rt.SetOffsetMax({-56, -78});
  panel->SetActive(false);
  panel->AddComponent<SafeCanvasArea>();
  panel->SetActive(true);
  EXPECT_EQ(rt.AnchorMin(), (Vec2{0.05f, 0.05f}));
  EXPECT_EQ(rt.AnchorMax(), (Vec2{0.95f, 0.9f}));
  EXPECT_NEAR(rt.OffsetMin().x, 12, 1e-3f);  // horizontal offsets kept, vertical zeroed
  EXPECT_NEAR(rt.OffsetMin().y, 0, 1e-3f);
  EXPECT_NEAR(rt.OffsetMax().x, -56, 1e-3f);
  EXPECT_NEAR(rt.OffsetMax().y, 0, 1e-3f);

  GameObject* band = Rect("Notch", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  band->AddComponent<UnsafeAreaBackground>();
  auto& br = static_cast<RectTransform&>(band->transform());
  // The band spans the full width, from the top of the safe area at 0.9 up to the screen edge at
  // 1.
  EXPECT_EQ(br.AnchorMin(), (Vec2{0, 0.9f}));
  EXPECT_EQ(br.AnchorMax(), (Vec2{1, 1}));

  // A safe area past the top edge: anchor max (1, 1).
  Screen::SetSafeArea({0, 0, 1000, 2100});
  // The top edge lies at 2100 / 2000 = 1.05 and is limited to 1.
  EXPECT_EQ(SafeAreaUtils::GetAnchorMax(), (Vec2{1, 1}));

  // Anchor min outside [0, 1]: the rectangle is left exactly as it was.
  Screen::SetSafeArea({-20, 0, 1000, 2000});
  // The left anchor would be -20 / 1000 = -0.02. The rectangle first gets values unlike any
  // earlier ones, so a write by the component during the reactivation below would show.
  rt.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
  rt.SetOffsetMin({1, 2});
  rt.SetOffsetMax({3, 4});
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(rt.AnchorMin(), (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(rt.AnchorMax(), (Vec2{0.3f, 0.4f}));
  EXPECT_NEAR(rt.OffsetMin().y, 2, 1e-3f);
  EXPECT_NEAR(rt.OffsetMax().y, 4, 1e-3f);
}

TEST_F(UiComponentTest, PreferredHeightFitterNamesWhatIsMissing) {
  GameObject* o = Box("Bubble", {0, 0}, {500, 100});
  // Kept inactive so that the fitter does not look for its layout element on activation before the
  // direct calls below have been checked.
  o->SetActive(false);
  auto* fitter = o->AddComponent<PreferredHeightFitter>();
  // The inner handler checks the message and rethrows, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          fitter->FetchLayoutElement();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Bubble is empty!");
          throw;
        }
      },
      std::runtime_error);
  GameObject* bare = Box("Bare", {0, 0}, {10, 10});
  fitter->layoutElementGO = bare;
  try {
    fitter->FetchLayoutElement();
    // Reached only if nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Bubble does not have ILayoutElement!");
  }
  {
    // The error is expected here, so console output is off while LogCapture records it, and is
    // switched on again afterwards.
    Log::SetConsoleEnabled(false);
    LogCapture logs;
    o->SetActive(true);  // becoming active reports the fault as an error, without throwing
    EXPECT_TRUE(logs.Contains("Bubble does not have ILayoutElement!", LogLevel::Error));
    Log::SetConsoleEnabled(true);
  }
  EXPECT_FALSE(fitter->Resize());

  auto* element = bare->AddComponent<LayoutElement>();
  element->preferredHeight = 240;
  fitter->additionalPixelExpansion = 16;
  // The layout element was added after the last activation, so the object is switched off and on
  // to make the fitter look again. The height becomes 240 + 16 = 256 and the width stays.
  o->SetActive(false);
  o->SetActive(true);
  ASSERT_TRUE(fitter->Resize());
  auto& rt = static_cast<RectTransform&>(o->transform());
  EXPECT_FLOAT_EQ(rt.GetRect().height, 256);
  EXPECT_FLOAT_EQ(rt.GetRect().width, 500);
}

TEST_F(UiComponentTest, PreferredHeightFollowsAWrappedText) {
  GameObject* label = Box("Message", {0, 0}, {400, 10});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 40;
  text->text = "one";
  float one = text->PreferredHeight();
  ASSERT_GT(one, 30);  // needs the DejaVu fonts of fonts-dejavu-core
  text->text = "one two three four five six seven eight nine ten eleven twelve";
  float many = text->PreferredHeight();
  EXPECT_GT(text->Lines().size(), 2u);
  // Wrapped text is as tall as its line count times the height of a single line, which is why one
  // was measured first.
  EXPECT_FLOAT_EQ(many, one * static_cast<float>(text->Lines().size()));
  for (const Text::Line& l : text->Lines()) EXPECT_LE(l.width, 400.01f);

  GameObject* box = Box("Bubble", {0, 0}, {400, 50});
  box->SetActive(false);
  auto* fitter = box->AddComponent<PreferredHeightFitter>();
  fitter->layoutElementGO = label;
  fitter->additionalPixelExpansion = 20;
  box->SetActive(true);
  ASSERT_TRUE(fitter->Resize());
  EXPECT_FLOAT_EQ(static_cast<RectTransform&>(box->transform()).GetRect().height, many + 20);
}

TEST(AnimationEndedNotifierTest, RaisesOnlyForSubscribers) {
  AnimationEndedNotifier n;
  n.AnimationEnded();  // nothing subscribed: harmless
  int raised = 0;
  Subscription s = n.OnAnimationEnded.Subscribe([&] { raised++; });
  n.AnimationEnded();
  EXPECT_EQ(raised, 1);
}

TEST_F(UiComponentTest, ScrollbarFixedSizeHoldsTheHandleAtZero) {
  GameObject* bar = Box("Bar", {0, 0}, {20, 1000});
  GameObject* handle = Rect("Handle", {0, 0}, {1, 1}, {0, 0}, {0, 40}, bar);
  auto* sb = bar->AddComponent<Scrollbar>();
  sb->handleRect = static_cast<RectTransform*>(handle->GetTransform());
  // With size 0.5 and value 1 the handle starts at value * (1 - size) = 0.5. Once the size is held
  // at 0 it starts at 1, equal to its upper anchor, so only the size delta of 40 gives it height.
  sb->SetSize(0.5f);
  sb->SetValue(1);
  EXPECT_EQ(sb->handleRect->AnchorMin(), (Vec2{0, 0.5f}));
  bar->AddComponent<ScrollbarFixedSize>()->scrollbar = sb;
  rt.Step();
  EXPECT_EQ(sb->Size(), 0);
  EXPECT_EQ(sb->handleRect->AnchorMin(), (Vec2{0, 1}));
  EXPECT_EQ(sb->handleRect->AnchorMax(), (Vec2{1, 1}));
}
