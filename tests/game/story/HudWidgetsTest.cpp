// The HUD's bar widgets and the passenger notice: bar placement and its edge
// values, the eased bar's step, the notice's text and pictures.
#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/LevelEndTestKit.h"
#include "game/story/CargoNotificationView.h"
#include "game/story/DelayedMaskedBar.h"
#include "game/story/MaskedBar.h"

namespace levelend_test {
namespace {

using game::CargoNotificationView;
using game::DelayedMaskedBar;
using game::MaskedBar;

// Builds small object trees by hand and checks where two bar widgets put their fill and what a
// passenger notice shows. MakeBar hangs a fill under a mask of the same width and keeps the fill's
// transform in bar, so it has to run before BarX can read anything. A full bar leaves the fill at
// x = 0 and an empty one moves it left by its whole width. The plain bar and the notice are
// checked right after the call, while the eased bar only moves as frames are stepped.
class BarTest : public LevelEndFixture {
protected:
  template <class Bar>
  Bar *MakeBar(float width = 200) {
    GameObject *mask = Make("Mask");
    mask->AddComponent<RectTransform>()->SetSizeDelta({width, 20});
    GameObject *fill = Make("Fill", {}, mask);
    bar = fill->AddComponent<RectTransform>();
    bar->SetSizeDelta({width, 20});
    // The y of 3 is a marker: a widget that rewrote the whole position instead of x alone would
    // lose it.
    bar->SetLocalPosition({0, 3, 0});
    auto *b = mask->AddComponent<Bar>();
    b->movableBar = bar;
    // Activation comes after movableBar is set, so code that runs when the objects switch on finds
    // its bar.
    fill->SetActive(true);
    mask->SetActive(true);
    return b;
  }
  float BarX() const { return bar->LocalPosition().x; }

  RectTransform *bar = nullptr;
};

struct BarCase {
  const char *name;
  float current, defaultValue;
  float x;  // width 200: ratio x 200 - 200
};

class MaskedBarTest : public BarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MaskedBarTest, SlidesTheRectangleByTheClampedShare) {
  const BarCase &c = GetParam();
  MaskedBar *b = MakeBar<MaskedBar>();
  b->UpdateBarPosition(c.current, c.defaultValue);
  EXPECT_FLOAT_EQ(BarX(), c.x);
  EXPECT_FLOAT_EQ(bar->LocalPosition().y, 3) << "only x moves";
}

// The share is clamped before the bar is placed: 15 of 10 lands at 0 like a full bar, and -3 of 10
// at -200 like an empty one.
INSTANTIATE_TEST_SUITE_P(Values, MaskedBarTest,
                         ::testing::Values(BarCase{"full", 10, 10, 0}, BarCase{"quarter", 2.5f, 10, -150},
                                           BarCase{"empty", 0, 10, -200}, BarCase{"above", 15, 10, 0},
                                           BarCase{"below", -3, 10, -200},
                                           // No default to share: empty, not a division by zero.
                                           BarCase{"zeroDefault", 5, 0, -200}, BarCase{"negativeDefault", 5, -2, -200},
                                           BarCase{"notANumber", std::nanf(""), 10, -200}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BarTest, TheWidthIsReadOnceAndCached) {
  MaskedBar *b = MakeBar<MaskedBar>();
  b->UpdateBarPosition(5, 10);
  EXPECT_FLOAT_EQ(BarX(), -100);
  // Doubling the width exposes a second read: an empty bar would then sit at 0 x 400 - 400 = -400
  // instead of -200.
  bar->SetSizeDelta({400, 20});
  b->UpdateBarPosition(0, 10);
  EXPECT_FLOAT_EQ(BarX(), -200);
}

TEST_F(BarTest, TheEasedBarClosesAShareOfTheDistanceEachFrame) {
  auto *b = MakeBar<DelayedMaskedBar>();
  b->speed = 2;
  Step(1, 1.0f / 60);
  EXPECT_FLOAT_EQ(b->CurrentProgress(), 1) << "starts full";
  b->UpdateBarPositionGradually(5, 10);
  Step(1, 1.0f / 60);
  // 1/60 x 2 x |0.5 - 1| = 0.01667
  EXPECT_NEAR(b->CurrentProgress(), 1 - 1.0f / 60, 1e-6f);
  EXPECT_NEAR(BarX(), (1 - 1.0f / 60) * 200 - 200, 1e-3f);
  // Each frame closes 1/30 of what is left, so the step shrinks with the distance and the bar
  // nears 0.5 without overshooting.
  Step(600, 1.0f / 60);
  EXPECT_NEAR(b->CurrentProgress(), 0.5f, 1e-3f);
  EXPECT_GT(b->CurrentProgress(), 0.5f) << "approaches without passing";

  b->UpdateBarPositionGradually(3, 0);
  EXPECT_EQ(b->TargetProgress(), 0) << "no maximum: aims at empty";
}

class NotificationTest : public LevelEndFixture {
protected:
  NotificationTest() {
    // Starting away from the origin means Show has to move the notice for the position check to
    // hold.
    GameObject *go = Make("Notice", {5, 5, 5});
    view = go->AddComponent<CargoNotificationView>();
    GameObject *label = Make("Label", {}, go);
    text = label->AddComponent<Text>();
    added = Make("Added", {}, go);
    lost = Make("Lost", {}, go);
    view->numberOfPassengersText = text;
    view->passangersAddedGO = added;
    view->passangersLostGO = lost;
    view->passangersAddedTextColor = {0, 1, 0.5f, 1};
    view->passangersLostTextColor = {1, 0.2f, 0.2f, 0.8f};
    label->SetActive(true);
  }
  CargoNotificationView *view = nullptr;
  Text *text = nullptr;
  GameObject *added = nullptr;
  GameObject *lost = nullptr;
};

TEST_F(NotificationTest, ShowsThePictureAndTheColouredCountAtTheOrigin) {
  view->Show(3, true);
  EXPECT_EQ(text->GetText(), "<color=#00FF80FF>+3</color>");
  EXPECT_TRUE(added->ActiveSelf());
  EXPECT_FALSE(lost->ActiveSelf());
  EXPECT_TRUE(view->gameObject().ActiveSelf());
  EXPECT_EQ(view->transform().LocalPosition(), (Vec3{0, 0, 0}));

  // The second call reuses the same view, so it must also switch off the picture left on by the
  // first.
  view->Show(2, false);
  EXPECT_EQ(text->GetText(), "<color=#FF3333CC>-2</color>");
  EXPECT_FALSE(added->ActiveSelf());
  EXPECT_TRUE(lost->ActiveSelf());
}

// Each channel is clamped, scaled by 255 and rounded: 0.5 gives 127.5, then 128, which prints as
// 80.
TEST(NotificationColour, EightUpperCaseHexDigitsOfClampedChannels) {
  EXPECT_EQ(CargoNotificationView::ToHexRGBA({1, 1, 1, 1}), "FFFFFFFF");
  EXPECT_EQ(CargoNotificationView::ToHexRGBA({0, 0, 0, 0}), "00000000");
  EXPECT_EQ(CargoNotificationView::ToHexRGBA({0.0392f, 0.6706f, 0.9961f, 0.5f}), "0AABFE80");
  EXPECT_EQ(CargoNotificationView::ToHexRGBA({2, -1, 0.5f, 1}), "FF0080FF");
}

}  // namespace
}  // namespace levelend_test
