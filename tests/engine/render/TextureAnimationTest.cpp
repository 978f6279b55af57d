// Texture scrolling: the renderers' own texture offsets, and the two components that drive them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AnimateLineRendererTexture.h"
#include "engine/render/AnimateTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderTestWorld.h"

using namespace engine;
using rendertest::World;

namespace {

TEST(TextureAnimationTest, LineTextureScrollsWithScaledGameTimeAfterEveryUpdate) {
  rendertest::TempAssets assets;
  NullRenderBackend backend;
  World world(backend, assets.Root());
  auto* line = world.Add<LineRenderer>("Beam");
  auto* scroll = line->GetGameObject()->AddComponent<AnimateLineRendererTexture>();
  scroll->scrollSpeed = -2;
  world.runtime.StepFrames(30, 0.02f);
  const float t = world.runtime.GetTime().GameTime();
  EXPECT_NEAR(line->textureOffset.x, t * -2, 1e-5f);
  EXPECT_EQ(line->textureOffset.y, 0);

  // An Update that writes the offset is overridden the same frame: the component runs after it.
  struct Meddler : Component {
    LineRenderer* line = nullptr;
    void Update() override { line->textureOffset = {99, 99}; }
  };
  line->GetGameObject()->AddComponent<Meddler>()->line = line;
  world.runtime.Step(0.02f);
  EXPECT_NEAR(line->textureOffset.x, world.runtime.GetTime().GameTime() * -2, 1e-5f);
  EXPECT_EQ(line->textureOffset.y, 0);

  const float before = line->textureOffset.x;
  world.runtime.GetTime().SetTimeScale(0);
  world.runtime.StepFrames(10, 0.02f);
  EXPECT_EQ(line->textureOffset.x, before) << "paused: the texture stands still";
}

TEST(TextureAnimationTest, AnimateTextureWritesItsOffsetToTheRendererItNames) {
  rendertest::TempAssets assets;
  NullRenderBackend backend;
  World world(backend, assets.Root());
  auto* sprite = world.Add<SpriteRenderer>("Backdrop");
  auto* own = sprite->GetGameObject()->AddComponent<AnimateTexture>();
  own->offsetX = 0.25f;
  own->offsetY = -0.5f;
  auto* line = world.Add<LineRenderer>("Beam");
  auto* remote = world.Add<AnimateTexture>("Driver");
  remote->renderer = line;
  remote->offsetX = 3;

  LogCapture log;
  world.Add<AnimateTexture>("Nothing");
  world.runtime.StepFrames(3);
  EXPECT_EQ(sprite->textureOffset, (Vec2{0.25f, -0.5f})) << "empty: the renderer on its own object";
  EXPECT_EQ(line->textureOffset, (Vec2{3, 0}));
  own->offsetX = 0.75f;
  world.runtime.Step();
  EXPECT_EQ(sprite->textureOffset.x, 0.75f) << "followed every frame";

  int warnings = 0;
  for (const auto& l : log.Lines()) warnings += l.level == LogLevel::Warning && l.text.find("Nothing") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "a missing renderer is reported once, not every frame";
}

// Real pixels: the quadrant sprite is red on the left half, green top right, blue bottom right.
class TextureOffsetPixelTest : public ::testing::Test {
protected:
  TextureOffsetPixelTest() {
    std::string error;
    backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
    if (!backend) ADD_FAILURE() << error;
    world = std::make_unique<World>(*backend, assets.Root());
    sprite = world->Add<SpriteRenderer>("Quad");  // 1×1 unit at the origin: pixels 220..320 × 430..530
    sprite->sprite = "quad";
  }
  ~TextureOffsetPixelTest() override { world.reset(); }

  // "R", "G", "B" or "-" (background) at a pixel.
  char At(int x, int y) {
    world->system->DrawFrame();
    Uint32 p = static_cast<const Uint32*>(backend->Target()->pixels)[y * (backend->Target()->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(p, backend->Target()->format, &r, &g, &b);
    if (r > 200 && g < 50 && b < 50) return 'R';
    if (g > 200 && r < 50 && b < 50) return 'G';
    if (b > 200 && r < 50 && g < 50) return 'B';
    if (r == 0x0b && g == 0x10 && b == 0x26) return '-';
    return '?';
  }
  // The four quarter centres of the sprite on screen: top left, top right, bottom left, bottom right.
  std::string Quarters() { return {At(245, 455), At(295, 455), At(245, 505), At(295, 505)}; }

  rendertest::TempAssets assets;
  std::unique_ptr<SdlRenderBackend> backend;
  std::unique_ptr<World> world;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(TextureOffsetPixelTest, AnOffsetWrapsTheSimpleSpriteInsideItsOwnRectangle) {
  struct Case {
    Vec2 offset;
    const char* quarters;
  } cases[] = {
      {{0, 0}, "RGRB"},
      {{0.5f, 0}, "GRBR"},     // half a repeat along x: the right half comes first
      {{0, 0.5f}, "RBRG"},     // half a repeat up: the bottom half shows on top
      {{1.5f, -0.5f}, "BRGR"},  // whole repeats change nothing, negatives wrap
      {{3, 2}, "RGRB"},
  };
  for (const Case& c : cases) {
    sprite->textureOffset = c.offset;
    EXPECT_EQ(Quarters(), c.quarters) << c.offset.x << ", " << c.offset.y;
  }
  sprite->textureOffset = {0.5f, 0};
  EXPECT_EQ(At(215, 480), '-') << "the wrapped picture stays inside the sprite's rectangle";
  EXPECT_EQ(At(325, 480), '-');
}

TEST_F(TextureOffsetPixelTest, AnOffsetSlidesTheTiledGridAndFollowsTheSpritesTurn) {
  sprite->drawMode = SpriteDrawMode::Tiled;
  sprite->size = {2, 1};  // pixels 170..370: half a tile, a whole one, half a tile
  sprite->textureOffset = {0.5f, 0};
  EXPECT_EQ(At(185, 480), 'R') << "the edge that started in a tile's right half now starts in its left";
  EXPECT_EQ(At(235, 455), 'G');
  EXPECT_EQ(At(355, 455), 'G');
  EXPECT_EQ(At(165, 480), '-');
  EXPECT_EQ(At(375, 480), '-');

  sprite->drawMode = SpriteDrawMode::Simple;
  sprite->transform().SetLocalRotation(180);  // upside down: what was top left is bottom right
  sprite->textureOffset = {0.5f, 0};
  EXPECT_EQ(Quarters(), "RBRG");
}

}  // namespace
