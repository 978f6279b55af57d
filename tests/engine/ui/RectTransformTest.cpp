/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle, and that rectangle into screen pixels. The layout tests place children under a parent
 * of fixed size and compare local rectangles, offsets and hit tests with values worked out by
 * hand. The canvas tests change the screen size, refresh the canvas and check its scale factor,
 * through which canvas units become pixels. Canvas space has y pointing up from the centre, while
 * screen space has y pointing down from the top left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

struct CanvasTest : uitest::UiScene {};

namespace {

::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  // Written as "within eps" so that a NaN, for which every comparison is false, ends up as a
  // failure.
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
::testing::AssertionResult Near(engine::Rect a, engine::Rect b, float eps = 1e-3f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.width - b.width) <= eps &&
      std::fabs(a.height - b.height) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "[" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "] vs ["
                                       << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "]";
}

struct LayoutRectTest : uitest::UiScene {
  GameObject* parent = nullptr;
  void SetUp() override {
    UiScene::SetUp();
    // Its screen rectangle is x 40..1040 and y 710..1210, the base for the pixel values in the
    // tests below.
    parent = Box("Parent", {0, 0}, {1000, 500});  // centred on the 1080×1920 canvas
  }
};

// The expected numbers follow from the inputs. The size is the anchor span times the parent size
// plus sizeDelta, and the rect starts at minus pivot times size. offsetMin is anchoredPosition
// minus pivot times sizeDelta, and offsetMax is offsetMin plus sizeDelta. For the right column
// this gives 0 * 1000 + 200 = 200 wide, 500 tall, and x offsets of -5 - 200 = -205 and -5.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  engine::Rect rect;        // local, around the pivot
  Vec2 localPosition;       // pivot in the parent's space (parent rect is [-500, -250, 1000, 500])
  Vec2 offsetMin, offsetMax;
};

}  // namespace

TEST_F(LayoutRectTest, AnchorsPivotAndOffsetsGiveTheRectangle) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
       {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
       {-490, -230, 980, 460}, {0, 0}, {10, 20}, {-10, -20}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100},
       {0, 0, 100, 100}, {-490, -240}, {10, 10}, {110, 110}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80},
       {-500, -80, 1000, 80}, {0, 240}, {0, -90}, {0, -10}},
      {"right column, pivot right", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {200, 0},
       {-200, -250, 200, 500}, {495, 0}, {-205, 0}, {-5, 0}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = NewRectObject(c.name);
    // This local hides the fixture's rt inside the loop.
    auto* rt = static_cast<RectTransform*>(o->GetTransform());
    o->SetParent(parent, false);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_TRUE(Near(rt->GetRect(), c.rect));
    EXPECT_TRUE(Near(rt->LocalPosition(), c.localPosition));
    EXPECT_TRUE(Near(rt->OffsetMin(), c.offsetMin));
    EXPECT_TRUE(Near(rt->OffsetMax(), c.offsetMax));
  }
}

TEST_F(LayoutRectTest, SettingOffsetsMovesTheCornersOnly) {
  GameObject* o = Rect("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0}, parent);
  auto& rt = static_cast<RectTransform&>(o->transform());
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  // The lower corner must still be where it was put after the upper one has moved. The size delta
  // is the difference of the two: -30 - 10 = -40 and -40 - 20 = -60.
  EXPECT_TRUE(Near(rt.OffsetMin(), {10, 20}));
  EXPECT_TRUE(Near(rt.OffsetMax(), {-30, -40}));
  EXPECT_TRUE(Near(rt.SizeDelta(), {-40, -60}));
  EXPECT_TRUE(Near(rt.GetRect(), {-480, -220, 960, 440}));
  // Parent centred on the screen: the panel spans x 50..1010 and, from the top, y 750..1190.
  EXPECT_TRUE(Near(rt.ScreenRect(), {50, 750, 960, 440}));
}

TEST_F(LayoutRectTest, ScreenRectMapsCanvasUnitsToTopLeftPixels) {
  GameObject* o = Box("Button", {100, 200}, {300, 100}, parent);
  auto& rt = static_cast<RectTransform&>(o->transform());
  // Centre at canvas (100, 200) from the middle: screen (640, 760).
  EXPECT_TRUE(Near(rt.ScreenRect(), {490, 710, 300, 100}));
  // The box covers x 490..790 and y 710..810, so the points below sit one pixel inside or outside
  // its edges.
  EXPECT_TRUE(rt.ContainsScreenPoint({640, 760}));
  EXPECT_TRUE(rt.ContainsScreenPoint({491, 711}));
  EXPECT_FALSE(rt.ContainsScreenPoint({489, 760}));
  EXPECT_FALSE(rt.ContainsScreenPoint({640, 811}));

  // Turned a quarter: the box stands upright, 100 wide and 300 tall.
  rt.SetLocalRotation(90);
  EXPECT_TRUE(Near(rt.ScreenRect(), {590, 610, 100, 300}));
  // These two points swap roles with the turn: (640, 620) was above the flat box, and (500, 760)
  // was within it.
  EXPECT_TRUE(rt.ContainsScreenPoint({640, 620}));
  EXPECT_FALSE(rt.ContainsScreenPoint({500, 760}));
}

TEST_F(LayoutRectTest, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
  GameObject* pinned = Rect("TopRight", {1, 1}, {1, 1}, {-10, -10}, {50, 50}, parent);
  GameObject* fill = Rect("Fill", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, parent);
  auto& p = static_cast<RectTransform&>(parent->transform());
  // No refresh is called afterwards; the children must reflect the new parent size when they are
  // read.
  p.SetSizeDelta({600, 300});
  auto& a = static_cast<RectTransform&>(pinned->transform());
  auto& f = static_cast<RectTransform&>(fill->transform());
  EXPECT_TRUE(Near(a.AnchoredPosition(), {-10, -10}));
  // The parent's top-right corner is now (300, 150), and the anchored offset of -10 is taken from
  // there.
  EXPECT_TRUE(Near(a.LocalPosition(), {290, 140}));
  EXPECT_TRUE(Near(f.GetRect(), {-290, -140, 580, 280}));
}

TEST_F(LayoutRectTest, WritesThroughTheBaseTransformAreAdopted) {
  GameObject* o = Rect("Moved", {0, 1}, {0, 1}, {0, 0}, {10, 10}, parent);
  auto& rt = static_cast<RectTransform&>(o->transform());
  Transform& base = rt;
  base.SetLocalPosition({-400, 200, 0});  // what a position keyframe does
  // The anchor is the parent's top-left corner at (-500, 250), so local (-400, 200) lies 100 to
  // the right of it and 50 below.
  EXPECT_TRUE(Near(rt.AnchoredPosition(), {100, -50}));
  // Recomputes the local position from the anchored one. Had the direct write not been taken over,
  // the object would jump back to (-500, 250) here.
  rt.RefreshLayout();
  EXPECT_TRUE(Near(rt.LocalPosition(), {-400, 200}));
}

TEST_F(CanvasTest, CanvasScalesWithTheScreenMatchingWidthOrHeight) {
  // Match 0 follows the width against 1080 and match 1 the height against 1920. Between them the
  // two ratios are blended as powers, not averaged: for 2160x1920 the ratios 2 and 1 give sqrt(2),
  // about 1.414, and not 1.5.
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {
      {1080, 1920, 0.5f, 1},      {540, 960, 0.5f, 0.5f},      {2160, 3840, 0, 2},
      {1080, 2400, 0, 1},         {1080, 2400, 1, 1.25f},      {1080, 2400, 0.5f, std::sqrt(1.25f)},
      {2160, 1920, 0.5f, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    // The screen size and match value are only inputs; the refresh that follows puts them into
    // effect.
    Screen::SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    canvas->RefreshLayout();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    engine::Rect r = canvas->GetRectTransform()->GetRect();
    // The canvas rectangle is in canvas units, so it shrinks as the scale grows, and the product
    // has to come back to the pixel size.
    EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.h), 1e-2f);
    // The canvas covers the screen exactly.
    Vec2 corners[4];
    canvas->GetRectTransform()->GetScreenCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, so y is the full height for the
    // first and 0 for the second.
    EXPECT_TRUE(Near(corners[0], {0, static_cast<float>(c.h)}, 1e-2f));
    EXPECT_TRUE(Near(corners[2], {static_cast<float>(c.w), 0}, 1e-2f));
  }
}

TEST_F(CanvasTest, ChildrenFollowTheScreenWhenItChanges) {
  GameObject* top = Rect("TopBar", {0, 1}, {1, 1}, {0, 0}, {0, 200});
  // With the pivot on its top edge the bar hangs down from the anchor line. A pivot in the middle
  // would put half of it above the screen.
  static_cast<RectTransform&>(top->transform()).SetPivot({0.5f, 1});
  Screen::SetSize(540, 960);  // half the reference: scale 0.5
  canvas->RefreshLayout();
  EXPECT_TRUE(Near(static_cast<RectTransform&>(top->transform()).ScreenRect(), {0, 0, 540, 100}));
}
