/*
 * Checks what the render system sends to its backend, using a backend that counts and records
 * draws instead of showing them. Each test places renderers in a small world, steps the runtime so
 * that a frame is rendered, then compares counters, recorded quads or captured log lines with
 * worked-out values. FrameCounters describe the latest frame while Totals add up over the test, so
 * the number of steps matters to the expected totals. The tests go from draw order, culling and
 * overlays to materials, line geometry and large tiled areas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::World;

namespace {

// The backend is declared before the world because the world's render system draws through it;
// members are destroyed in reverse, so the system goes first.
class RenderSystemTest : public ::testing::Test {
protected:
  // Recording has to be on before the first frame, since DrawnX and several tests read the
  // recorded quads.
  RenderSystemTest() : world(backend, assets.Root()) { backend.SetRecording(true); }

  SpriteRenderer* Sprite(const std::string& name, Vec3 pos, const char* layer = "Default", int order = 0) {
    SpriteRenderer* r = world.Add<SpriteRenderer>(name, pos);
    r->sprite = "white";
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // The x pixel of each drawn quad's pivot, in draw order: identifies which sprite came when.
  std::vector<long> DrawnX() const {
    std::vector<long> xs;
    // The pivot is relative to the quad's corner, so the sum is the sprite's position on screen.
    // At 100 pixels per unit with the origin at x = 270, a sprite at world x = -1 gives 170.
    // Rounding hides float error.
    for (const QuadDraw& q : backend.RecordedQuads()) xs.push_back(std::lround(q.dest.x + q.pivot.x));
    return xs;
  }

  rendertest::TempAssets assets;
  NullRenderBackend backend;
  World world;
};

// The keys are compared in turn, each one only deciding ties left by the one before. Layers rank
// by their place in the test SortingLayers.json: Background, Default, Enemies, UI.
TEST_F(RenderSystemTest, DrawsBackToFrontByLayerThenOrderThenDepthThenEnableOrder) {
  // x positions (world) name the sprites; each expects its place in the draw order.
  Sprite("ui", {-2, 0, 0}, "UI", -100);  // last layer
  Sprite("enemies order 1", {-1, 0, 0}, "Enemies", 1);
  Sprite("enemies order 0, near", {0, 0, -1}, "Enemies", 0);
  Sprite("enemies order 0, far", {1, 0, 5}, "Enemies", 0);
  Sprite("background", {2, 0, 0}, "Background", 50);  // first layer despite a high order
  Sprite("default first", {-2.5f, 1, 0});
  Sprite("default second", {-1.5f, 1, 0});

  world.runtime.Step();
  // World x 2, -2.5, -1.5, 1, 0, -1, -2 as pixels. In Enemies the sprite at z = 5 comes before the
  // one at z = -1, so larger z is further back, and order 1 comes after both. The two Default
  // sprites tie on everything and keep the order they were added in.
  std::vector<long> expected = {470, 20, 120, 370, 270, 170, 70};
  EXPECT_EQ(DrawnX(), expected);
  EXPECT_EQ(backend.Totals().presents, 1);
  EXPECT_EQ(world.system->LastFrameDrawn(), 7);
}

TEST_F(RenderSystemTest, ChangingLayerOrOrderTakesEffectNextFrame) {
  SpriteRenderer* a = Sprite("a", {-1, 0, 0});
  Sprite("b", {1, 0, 0});
  world.runtime.Step();
  EXPECT_EQ(DrawnX(), (std::vector<long>{170, 370}));
  // Order 3 lifts a above b, so its 170 moves to the end of the list.
  a->sortingOrder = 3;
  world.runtime.Step();
  EXPECT_EQ(DrawnX(), (std::vector<long>{370, 170}));
  a->sortingOrder = 0;
  // The order is back to 0, so the layer alone puts a in front of the list again.
  a->sortingLayerName = "Background";
  world.runtime.Step();
  EXPECT_EQ(DrawnX(), (std::vector<long>{170, 370}));
}

TEST_F(RenderSystemTest, UnknownLayerIsReportedOnceAndDrawsInDefault) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  Sprite("enemy", {-1, 0, 0}, "Enemies");
  Sprite("lost", {1, 0, 0}, "NoSuchLayer", 5);
  // Several frames, so that a message repeated every frame would push the count above one.
  world.runtime.StepFrames(3);
  Log::SetConsoleEnabled(true);
  int errors = 0;
  for (auto& l : log.Lines())
    errors += l.text.find("unknown sorting layer \"NoSuchLayer\"") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(
      log.Contains("lost: unknown sorting layer \"NoSuchLayer\" (known: Background, Default, Enemies, UI)"));
  // The lost sprite is at pixel 370. Its order of 5 counts only within Default, so it still comes
  // before the Enemies sprite with order 0.
  EXPECT_EQ(DrawnX(), (std::vector<long>{370, 170})) << "Default sits below Enemies";
}

TEST_F(RenderSystemTest, OnlyActiveEnabledVisibleRenderersAreDrawn) {
  SpriteRenderer* shown = Sprite("shown", {0, 0, 0});
  SpriteRenderer* disabled = Sprite("disabled", {1, 0, 0});
  SpriteRenderer* inactive = Sprite("inactive", {2, 0, 0});
  SpriteRenderer* offscreen = Sprite("offscreen", {4, 0, 0});  // 2.7 is the right edge; half a unit wide
  SpriteRenderer* clear = Sprite("transparent", {-1, 0, 0});
  SpriteRenderer* missing = Sprite("missing sprite", {-2, 0, 0});
  disabled->SetEnabled(false);
  inactive->gameObject().SetActive(false);
  clear->color.a = 0;
  missing->sprite = "no_such_sprite";
  LogCapture log;
  Log::SetConsoleEnabled(false);
  world.runtime.StepFrames(2);
  Log::SetConsoleEnabled(true);
  // Only "shown" gets a quad: the others are disabled, inactive, out of view, fully transparent or
  // without a sprite file.
  EXPECT_EQ(backend.FrameCounters().quads, 1);
  // The offscreen, transparent and missing-sprite renderers stay in the list with "shown", which
  // makes 4; they are skipped at draw time.
  EXPECT_EQ(world.system->RendererCount(), 4u) << "disabled and inactive renderers leave the list";
  EXPECT_EQ(backend.Totals().invalidDraws, 0);
  EXPECT_EQ(log.CountErrors(), 1) << "a missing sprite is reported once, not every frame";
  EXPECT_TRUE(log.Contains("no_such_sprite.svg: not found"));

  offscreen->transform().SetPosition({3.2f, 0, 0});  // half inside the right edge
  inactive->gameObject().SetActive(true);
  world.runtime.Step();
  // The shown sprite, the reactivated one and the one moved in from x = 4.
  EXPECT_EQ(backend.FrameCounters().quads, 3);
  Destroy(&shown->gameObject());
  // Destroy is deferred, so the count is only checked after a second frame, when the object is
  // gone.
  world.runtime.Step();  // destroyed at the end of this frame
  world.runtime.Step();
  EXPECT_EQ(backend.FrameCounters().quads, 2);
}

// Positions run from (-2.5, -4.5) to (2.49, 4.482), inside the 5.4 × 9.6 view, so culling removes
// none and the quad count must match the sprite count.
TEST_F(RenderSystemTest, FiveHundredSpritesAreFiveHundredDrawCalls) {
  for (int i = 0; i < 500; ++i) {
    SpriteRenderer* r = Sprite("s" + std::to_string(i), {-2.5f + 0.01f * i, -4.5f + 0.018f * i, 0});
    // 7 and 360 share no factor, so i = 0 to 359 already reaches every whole degree once and the
    // remaining sprites repeat angles.
    r->transform().SetLocalRotation(static_cast<float>(i * 7));
    r->transform().SetLocalScale({0.32f, 0.32f, 1});
  }
  world.runtime.StepFrames(3);
  EXPECT_EQ(backend.FrameCounters().quads, 500);
  // Three frames of 500 quads each; this counter is not reset between frames.
  EXPECT_EQ(backend.Totals().quads, 1500);
  // 7° apart, the 500 sprites take every whole-degree angle: one 32 px texture per turn step, and
  // one per right-angle turn, however many sprites there are.
  EXPECT_LE(world.system->Sprites().Rasterisations(), SpriteCache::kTurnSteps + 4);
  const int made = world.system->Sprites().Rasterisations();
  world.runtime.StepFrames(2);
  // The angles have not changed, so two more frames must find every texture in the cache.
  EXPECT_EQ(world.system->Sprites().Rasterisations(), made) << "later frames reuse them";
}

TEST_F(RenderSystemTest, OverlaysDrawAfterTheWorldUntilUnsubscribed) {
  Sprite("s", {0, 0, 0});
  std::vector<int> quadsBeforeOverlay;
  Subscription first = world.system->AddOverlay([&](RenderBackend& b) {
    // The overlay reads the counter while the frame is still being drawn. A value of 1 proves the
    // world's sprite was submitted before the callback ran.
    quadsBeforeOverlay.push_back(static_cast<NullRenderBackend&>(b).FrameCounters().quads);
    b.FillRect({0, 0, 10, 10}, {}, BlendMode::Normal);
  });
  world.runtime.Step();
  // Resetting the subscription removes the overlay, so the second frame adds neither a vector
  // entry nor a fill.
  first.Reset();
  world.runtime.Step();
  EXPECT_EQ(quadsBeforeOverlay, std::vector<int>{1});
  EXPECT_EQ(backend.Totals().fills, 1);
}

TEST_F(RenderSystemTest, SuspendedBackendDrawsAndPresentsNothing) {
  Sprite("s", {0, 0, 0});
  backend.SetSuspended(true);
  world.runtime.StepFrames(3);
  EXPECT_EQ(backend.Totals().frames, 0);
  EXPECT_EQ(backend.Totals().presents, 0);
  backend.SetSuspended(false);
  world.runtime.Step();
  // Exactly one present: the three suspended frames are not made up for after resuming.
  EXPECT_EQ(backend.Totals().presents, 1);
}

TEST_F(RenderSystemTest, PartialViewportIsFilledAndClipped) {
  Sprite("s", {0, 0, 0});
  // The viewport covers half the height, so the screen is cleared to black and a single fill
  // accounts for the camera's area. With the full viewport restored below, the clear itself uses
  // the camera colour and no clip is needed.
  world.camera->viewport = {0, 0, 1, 0.5f};
  world.runtime.Step();
  EXPECT_EQ(backend.LastClearColor(), Color::Black());
  EXPECT_EQ(backend.FrameCounters().fills, 1);
  EXPECT_EQ(backend.FrameCounters().clips, 2) << "clip set for the world, cleared for the overlays";
  world.camera->viewport = {0, 0, 1, 1};
  world.runtime.Step();
  EXPECT_EQ(backend.LastClearColor(), world.camera->backgroundColor);
  EXPECT_EQ(backend.FrameCounters().clips, 0);
}

TEST_F(RenderSystemTest, NoCameraDrawsOnlyTheOverlays) {
  Sprite("s", {0, 0, 0});
  int overlays = 0;
  Subscription sub = world.system->AddOverlay([&](RenderBackend&) { overlays++; });
  world.camera->SetEnabled(false);
  world.runtime.Step();
  EXPECT_EQ(backend.FrameCounters().quads, 0);
  EXPECT_EQ(overlays, 1);
}

TEST_F(RenderSystemTest, HeadlessScreenshotFailsClearly) {
  std::string error;
  EXPECT_FALSE(world.system->SaveScreenshot((assets.Root() / "shot.png").string(), error));
  EXPECT_NE(error.find("shot.png"), std::string::npos);
  EXPECT_NE(error.find("headless"), std::string::npos);
}

TEST_F(RenderSystemTest, DestroyingTheSystemFirstDetachesRenderers) {
  SpriteRenderer* r = Sprite("s", {0, 0, 0});
  // The renderer outlives the system here. Enabling, disabling and destroying it afterwards must
  // not reach the dead system; getting to the end without a crash is the check.
  world.system.reset();
  r->SetEnabled(false);
  r->SetEnabled(true);
  Destroy(&r->gameObject());
  world.runtime.Step();
  SUCCEED();
}

TEST_F(RenderSystemTest, MaterialsSelectBlendAndTheSilhouetteTexture) {
  SpriteRenderer* normal = Sprite("normal", {-1, 0, 0});
  SpriteRenderer* flash = Sprite("flash", {0, 0, 0});
  SpriteRenderer* glow = Sprite("glow", {1, 0, 0});
  flash->material = Material::HitFlash();
  glow->material = Material::Additive();
  world.runtime.Step();
  const auto& q = backend.RecordedQuads();
  // All three share layer, order and depth, so they are recorded in the order they were added:
  // normal, flash, glow.
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].blend, BlendMode::Normal);
  EXPECT_EQ(q[2].blend, BlendMode::Additive);
  EXPECT_NE(q[1].texture, q[0].texture) << "the flash draws the white variant";
  EXPECT_NE(q[2].texture, q[0].texture) << "additive draws use a copy of their own, as tinted ones do";
  normal->color = Color{0, 0, 0, 0.5f};  // drawn as a shadow is
  world.runtime.Step();
  EXPECT_NE(q[0].texture, q[2].texture);
  EXPECT_NE(q[0].texture, q[1].texture);
}

// One row of the table below. Each piece of the strip is a separate quad with 4 vertices, so
// `vertices` is four times the expected number of pieces.
struct LineCase {
  const char* what;
  std::vector<Vec3> points;
  bool loop;
  const char* sprite;  // nullptr: untextured
  LineTextureMode mode;
  Vec2 offset;
  int vertices;
};

// Takes the fixture's world and backend and adds the table row as the test parameter.
class LineGeometry : public RenderSystemTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineGeometry, BuildsOneQuadPerPieceOfTheStrip) {
  const LineCase& c = GetParam();
  LineRenderer* line = world.Add<LineRenderer>("line");
  line->positions = c.points;
  line->loop = c.loop;
  if (c.sprite) line->sprite = c.sprite;
  line->textureMode = c.mode;
  line->textureOffset = c.offset;
  world.runtime.Step();
  EXPECT_EQ(backend.FrameCounters().vertices, c.vertices) << c.what;
  // However many pieces a line has, it goes out as one geometry call, and a line with nothing to
  // draw makes no call at all.
  EXPECT_EQ(backend.FrameCounters().geometry, c.vertices > 0 ? 1 : 0) << c.what;
}

// Pieces are cut where the texture repeats. The scrolled line runs from 0.25 to 1.25 along the
// texture and is cut at 1, giving 2 quads; the 2.5 unit tiled line gives 0–1, 1–2 and 2–2.5, so 3
// quads and 12 vertices; an offset of 0.5 across the width makes 2 bands. Rows are named by index
// because test names cannot hold the spaces in `what`.
INSTANTIATE_TEST_SUITE_P(
    Table, LineGeometry,
    ::testing::Values(
        LineCase{"one segment", {{0, 0, 0}, {1, 0, 0}}, false, nullptr, LineTextureMode::Stretch, {}, 4},
        LineCase{"three segments",
                 {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                 false,
                 nullptr,
                 LineTextureMode::Stretch,
                 {},
                 12},
        LineCase{"closed square adds the closing side",
                 {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                 true,
                 nullptr,
                 LineTextureMode::Stretch,
                 {},
                 16},
        LineCase{"repeated points are dropped",
                 {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
                 false,
                 nullptr,
                 LineTextureMode::Stretch,
                 {},
                 4},
        LineCase{
            "a single point draws nothing", {{0, 0, 0}}, false, nullptr, LineTextureMode::Stretch, {}, 0},
        LineCase{"stretched texture, no offset: no split",
                 {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                 false,
                 "white",
                 LineTextureMode::Stretch,
                 {},
                 8},
        LineCase{"stretched texture scrolled: wraps once",
                 {{0, 0, 0}, {2, 0, 0}},
                 false,
                 "white",
                 LineTextureMode::Stretch,
                 {0.25f, 0},
                 8},
        LineCase{"tiled 2.5 units: three repeats",
                 {{0, 0, 0}, {2.5f, 0, 0}},
                 false,
                 "white",
                 LineTextureMode::Tile,
                 {},
                 12},
        LineCase{"offset across the width: two bands",
                 {{0, 0, 0}, {1, 0, 0}},
                 false,
                 "white",
                 LineTextureMode::Stretch,
                 {0, 0.5f},
                 8}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace

// A tiled area far larger than the view (a boss backdrop that keeps growing) draws the tiles in
// view, and only those, whatever its size, turn and place; it never hits the tile limit.
TEST_F(RenderSystemTest, AHugeTiledAreaDrawsOnlyTheTilesInView) {
  // Captures across all the cases, so the check at the end covers each of them.
  LogCapture log;
  const struct {
    const char* name;
    Vec2 size;
    Vec3 pos;
    float rotation;
    // Bounds and not exact counts, because the number of tiles touching the view depends on how
    // they line up with its edges. Centred: 6 × 10 = 60 up to 7 × 11 = 77. Far below: the top edge
    // is at -2002.8 + 2000 = -2.8 and the view ends at -4.8, so 6 × 2 = 12 up to 7 × 3 = 21.
    int minQuads, maxQuads;
  } cases[] = {
      // 1 x 1 tiles over the 5.4 x 9.6 view: 6 x 10 columns and rows, one more each where they straddle.
      {"centred", {1000, 1000}, {0, 0, 0}, 0, 60, 77},
      {"far below, its top 2 units into the view", {6, 4000}, {0, -2002.8f, 0}, 0, 12, 21},
      {"turned", {1000, 1000}, {0, 0, 0}, 30, 60, 140},
      {"all outside", {1000, 10}, {0, 500, 0}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* r = Sprite(c.name, c.pos);
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = c.size;
    r->transform().SetRotation(c.rotation);
    world.runtime.Step();
    const int drawn = static_cast<int>(backend.RecordedQuads().size());
    EXPECT_GE(drawn, c.minQuads);
    EXPECT_LE(drawn, c.maxQuads);
    // Takes this area out of the renderer list, so the next case counts only its own tiles.
    r->gameObject().SetActive(false);
  }
  EXPECT_FALSE(log.Contains("tiles; only")) << "no area needed more than the limit in view";
}
