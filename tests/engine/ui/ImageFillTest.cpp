/*
 * Checks how an Image turns its fill settings into triangles and how those reach the renderer. The
 * plain tests call Image::BuildGeometry on one fixed rectangle and judge the result by total area
 * and by sample points just inside and outside the cut. The fixture tests put images on a canvas,
 * draw them into a NullRenderBackend and read its per-frame counters, which separate copied
 * rectangles from triangle geometry. The remaining checks cover world-space canvases seen through
 * the main camera and sizes taken from a sprite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

struct ImageDrawTest : uitest::UiScene {};

namespace {

using Vertex = Image::Vertex;

// Adds up half the absolute cross product of each triangle, so winding does not matter.
// Overlapping triangles are counted twice, which makes an overlap show up as too much area.
float Area(const std::vector<Vertex>& tris) {
  float a = 0;
  // Written as i + 2 < size because size() - 2 would wrap around on an empty list.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return a;
}

// A point is inside a triangle when it is not on opposite sides of two edges, whichever way the
// triangle winds. A point exactly on an edge counts as covered, so the sample points stay clear of
// the cut lines.
bool Covers(const std::vector<Vertex>& tris, Vec2 point) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    // Twice the signed area of p, q, r: positive when r lies to the left of the line from p to q,
    // with y pointing up.
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    float d1 = side(a, b, point), d2 = side(b, c, point), d3 = side(c, a, point);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// Deliberately not square: a sweep measured in true degrees would then differ from one scaled to
// the rectangle. The full area is 20000.
const engine::Rect kRect{-100, -50, 200, 100};  // 2:1, centred on the origin

}  // namespace

TEST(ImageFillTest, LinearFillsCoverTheirShareFromTheOrigin) {
  // The sample points straddle the cut. A quarter from the left ends at x = -100 + 50 = -50,
  // between -60 and -40; 0.3 from the bottom ends at y = -50 + 30 = -20, between -25 and -15.
  struct Case {
    const char* name;
    ImageFillMethod method;
    int origin;
    float amount;
    Vec2 inside, outside;
  } cases[] = {
      {"horizontal from left", ImageFillMethod::Horizontal, 0, 0.25f, {-60, 0}, {-40, 0}},
      {"horizontal from right", ImageFillMethod::Horizontal, 1, 0.25f, {60, 0}, {40, 0}},
      {"vertical from bottom", ImageFillMethod::Vertical, 0, 0.3f, {0, -25}, {0, -15}},
      {"vertical from top", ImageFillMethod::Vertical, 1, 0.3f, {0, 25}, {0, 15}},
  };
  // Shared by all cases, so each build must replace the old contents; leftover triangles would
  // raise the next area.
  std::vector<Vertex> tris;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image::BuildGeometry(kRect, ImageType::Filled, c.method, c.origin, true, c.amount, tris);
    EXPECT_NEAR(Area(tris), 200 * 100 * c.amount, 0.01f);
    EXPECT_TRUE(Covers(tris, c.inside));
    EXPECT_FALSE(Covers(tris, c.outside));
  }
  // Texture coordinates are cut with the rectangle: the left quarter shows the left quarter.
  Image::BuildGeometry(kRect, ImageType::Filled, ImageFillMethod::Horizontal, 0, true, 0.25f, tris);
  // If the whole texture were squeezed into the cut rectangle, the largest u would be 1 and not
  // 0.25.
  float maxU = 0;
  for (const Vertex& v : tris) maxU = std::fmax(maxU, v.uv.x);
  EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST(ImageFillTest, RadialFillSweepsClockwiseFromTheTop) {
  std::vector<Vertex> tris;
  // Origin 2 starts the sweep at the middle of the top edge.
  auto build = [&](float amount, bool clockwise = true) {
    Image::BuildGeometry(kRect, ImageType::Filled, ImageFillMethod::Radial360, 2, clockwise, amount, tris);
  };
  // The expected triangle is (0, 0), (0, 50), (100, 50) with area 2500. Its slanted side is y = x
  // / 2, so (40, 40) lies above it and (90, 10) below. A true 45 degree sweep would stop at (50,
  // 50) and cover only 1250.
  build(0.125f);  // up to the top-right corner, whatever the aspect ratio
  EXPECT_NEAR(Area(tris), 200 * 100 / 8.0f, 0.01f);
  EXPECT_TRUE(Covers(tris, {40, 40}));
  EXPECT_FALSE(Covers(tris, {-40, 40}));
  EXPECT_FALSE(Covers(tris, {90, 10}));

  build(0.25f);  // the top-right quarter of the sweep
  EXPECT_NEAR(Area(tris), 200 * 100 / 4.0f, 0.01f);
  EXPECT_TRUE(Covers(tris, {90, 10}));
  EXPECT_FALSE(Covers(tris, {90, -10}));

  build(0.5f);  // the right half
  EXPECT_NEAR(Area(tris), 200 * 100 / 2.0f, 0.01f);
  EXPECT_TRUE(Covers(tris, {10, -40}));
  EXPECT_FALSE(Covers(tris, {-10, -40}));

  // Three quarters clockwise pass the right and bottom sides and stop at the middle of the left
  // edge, so only the top-left quarter stays open.
  build(0.75f);
  EXPECT_NEAR(Area(tris), 200 * 100 * 0.75f, 0.01f);
  EXPECT_TRUE(Covers(tris, {-90, -10}));  // up to the left edge's middle
  EXPECT_FALSE(Covers(tris, {-90, 10}));
  EXPECT_FALSE(Covers(tris, {-40, 40}));

  build(0.25f, false);  // counter-clockwise: the top-left quarter
  EXPECT_TRUE(Covers(tris, {-90, 10}));
  EXPECT_FALSE(Covers(tris, {90, 10}));

  // An empty fill must give no vertices at all, not triangles without area.
  build(0);
  EXPECT_TRUE(tris.empty());
  build(1);
  EXPECT_NEAR(Area(tris), 200 * 100, 0.01f);
}

// Origins 0 to 3 start at the middle of the bottom, right, top and left edge. Clockwise from the
// bottom leads to the left, hence (-40, -40) for origin 0. The mirrored point is half a turn away
// and must stay open.
TEST(ImageFillTest, RadialFillStartsAtEachOrigin) {
  std::vector<Vertex> tris;
  struct Case {
    int origin;
    Vec2 firstEighth;  // a point just clockwise of the start direction
  } cases[] = {{0, {-40, -40}}, {1, {90, -10}}, {2, {40, 40}}, {3, {-90, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    Image::BuildGeometry(kRect, ImageType::Filled, ImageFillMethod::Radial360, c.origin, true, 0.125f, tris);
    EXPECT_TRUE(Covers(tris, c.firstEighth));
    EXPECT_FALSE(Covers(tris, Vec2{-c.firstEighth.x, -c.firstEighth.y}));
  }
}

TEST_F(ImageDrawTest, FilledImageDrawsOnlyItsShare) {
  NullRenderBackend backend(1080, 1920);
  UiRenderer ui(rt, backend, nullptr);
  GameObject* bar = Box("Bar", {0, 0}, {200, 100});
  auto* image = bar->AddComponent<Image>();
  image->type = ImageType::Filled;
  image->fillMethod = ImageFillMethod::Radial360;
  image->fillOrigin = 2;
  // 0.4 lies just past the bottom-right corner at 0.375, so the fan has to turn both right-hand
  // corners before it ends on the bottom edge.
  image->SetFillAmount(0.4f);
  backend.BeginFrame(Color::Black());
  ui.Draw();
  EXPECT_EQ(backend.FrameCounters().geometry, 1);
  EXPECT_EQ(backend.FrameCounters().vertices, 9);  // three fan triangles: top, two corners, end
  image->SetFillAmount(0);
  // A new frame starts the counters afresh; without it the geometry of the first draw would still
  // be counted.
  backend.BeginFrame(Color::Black());
  ui.Draw();
  EXPECT_EQ(backend.FrameCounters().geometry, 0);
}

TEST_F(ImageDrawTest, WorldSpaceCanvasesAreHitAndDrawnThroughTheMainCamera) {
  NullRenderBackend backend(1080, 1920);
  RenderSystem rs(rt, backend, std::string(NF_SOURCE_DIR) + "/assets");
  UiRenderer ui(rs);
  GameObject* cam = scene->CreateObject("Camera");
  cam->SetTag(Camera::kMainCameraTag);
  // The size is half the visible height, so 10 world units span the 1920 rows.
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 192 pixels per unit on 1920 rows

  GameObject* label = NewRectObject("LevelLabel");
  auto* c = label->AddComponent<Canvas>();
  c->renderMode = CanvasRenderMode::WorldSpace;
  auto& rect = static_cast<RectTransform&>(label->transform());
  rect.SetSizeDelta({100, 100});
  rect.SetAnchoredPosition({1, 2});
  rect.SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units = 1 world unit
  label->AddComponent<Image>();
  // The label is one world unit wide and centred at world (1, 2), which is screen (540 + 192, 960
  // - 384) = (732, 576). Half its width of 192 pixels is subtracted to reach the top-left corner.
  engine::Rect r = rect.ScreenRect();
  EXPECT_NEAR(r.x, 540 + 192 - 96, 1e-2f);
  EXPECT_NEAR(r.y, 960 - 384 - 96, 1e-2f);
  EXPECT_NEAR(r.width, 192, 1e-2f);

  EventSystem es(rt, input);
  EXPECT_TRUE(es.RaycastInterface({732, 576}) == label);
  cam->transform().SetLocalPosition({1, 2, 0});  // the camera moves: so does the label on screen
  // With the camera on the label's own position, the label is hit at the middle of the screen
  // although it never moved.
  EXPECT_TRUE(es.RaycastInterface({540, 960}) == label);

  rs.DrawFrame();
  EXPECT_EQ(ui.LastFrameGraphics(), 1);
  EXPECT_EQ(backend.FrameCounters().rects, 1);
}

// Unturned whole images are copies; what a copy cannot show (a partial fill, a turn) stays triangles.
TEST_F(ImageDrawTest, OnlyWholeUnturnedImagesAreDrawnAsCopies) {
  // Each row names the path an image must take: copy means one rectangle and no geometry,
  // otherwise the reverse. A half turn equals mirroring both axes, so it can still be a copy,
  // while 30 degrees cannot.
  struct Case {
    const char* what;
    ImageType type;
    ImageFillMethod method;
    float amount;
    float degrees;
    Vec3 scale;
    bool copy;
  } cases[] = {
      {"plain", ImageType::Simple, ImageFillMethod::Horizontal, 1, 0, {1, 1, 1}, true},
      {"mirrored", ImageType::Simple, ImageFillMethod::Horizontal, 1, 0, {-1, 1, 1}, true},
      {"full fill", ImageType::Filled, ImageFillMethod::Radial360, 1, 0, {1, 1, 1}, true},
      {"half horizontal fill", ImageType::Filled, ImageFillMethod::Horizontal, 0.5f, 0, {1, 1, 1}, false},
      {"radial fill", ImageType::Filled, ImageFillMethod::Radial360, 0.3f, 0, {1, 1, 1}, false},
      {"turned", ImageType::Simple, ImageFillMethod::Horizontal, 1, 30, {1, 1, 1}, false},
      {"upside down (both flips)", ImageType::Simple, ImageFillMethod::Horizontal, 1, 180, {1, 1, 1}, true},
  };
  NullRenderBackend backend(1080, 1920);
  UiRenderer ui(rt, backend, nullptr);
  GameObject* box = Box("Box", {0, 0}, {200, 100});
  auto* image = box->AddComponent<Image>();
  // One box serves all the cases, so type, method, amount, rotation and scale are written every
  // time and nothing carries over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image->type = c.type;
    image->fillMethod = c.method;
    image->SetFillAmount(c.amount);
    box->transform().SetLocalRotation(c.degrees);
    box->transform().SetLocalScale(c.scale);
    backend.BeginFrame(Color::Black());
    ui.Draw();
    EXPECT_EQ(backend.FrameCounters().rects, c.copy ? 1 : 0);
    EXPECT_EQ(backend.FrameCounters().geometry, c.copy ? 0 : 1);
  }
}

TEST_F(ImageDrawTest, NativeSizeAndPreservedAspectFollowTheSprite) {
  NullRenderBackend backend(1080, 1920);
  SpriteCache sprites(backend, std::string(NF_SOURCE_DIR) + "/assets/sprites");
  GameObject* o = Box("Button", {0, 0}, {10, 10});
  auto* image = o->AddComponent<Image>();
  image->sprite = "button_background";
  ASSERT_TRUE(image->SetNativeSize(sprites));
  const Sprite* s = sprites.Get("button_background");
  ASSERT_NE(s, nullptr);
  // The canvas counts 100 units per world unit, so a sprite with 200 pixels per unit would be
  // shown at half its natural size.
  Vec2 native = s->NaturalSize() * (100 / s->PixelsPerUnit());
  auto& rect = static_cast<RectTransform&>(o->transform());
  EXPECT_FLOAT_EQ(rect.GetRect().width, native.x);
  EXPECT_FLOAT_EQ(rect.GetRect().height, native.y);

  // Around a bottom-centre pivot the 100 by 100 rectangle spans x -50..50 and y 0..100. The space
  // left over by the kept aspect is split by the pivot: none of it goes below the wide image, and
  // half of the 50 spare units goes left of the tall one, giving x = -25.
  rect.SetSizeDelta({100, 100});
  rect.SetPivot({0.5f, 0});
  image->preserveAspect = true;
  engine::Rect wide = image->DrawRect({200, 100});  // half as tall, at the pivot's bottom edge
  EXPECT_FLOAT_EQ(wide.width, 100);
  EXPECT_FLOAT_EQ(wide.height, 50);
  EXPECT_FLOAT_EQ(wide.y, 0);
  engine::Rect tall = image->DrawRect({50, 100});  // half as wide, centred by the pivot
  EXPECT_FLOAT_EQ(tall.width, 50);
  EXPECT_FLOAT_EQ(tall.x, -25);

  image->sprite = "no_such_sprite";
  // The console setting is static and outlasts this test, so it is switched back below. The check
  // between is an EXPECT, which lets the restoring line run even when it fails.
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(image->SetNativeSize(sprites));
  Log::SetConsoleEnabled(true);
}
