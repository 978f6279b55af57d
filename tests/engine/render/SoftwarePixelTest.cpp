// Real pixels without a display: SDL's software renderer drawing into an offscreen surface.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RenderTestWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::World;

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb PixelOf(SDL_Surface* s, int x, int y) {
  Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Uint8 r, g, b;
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

bool Near(Rgb a, Rgb b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kNavy{0x0b, 0x10, 0x26};

class SoftwarePixelTest : public ::testing::Test {
protected:
  SoftwarePixelTest() {
    std::string error;
    backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
    if (!backend) ADD_FAILURE() << error;
    world = std::make_unique<World>(*backend, assets.Root());
  }
  ~SoftwarePixelTest() override { world.reset(); }

  SpriteRenderer* Sprite(const char* sprite, Vec3 pos) {
    SpriteRenderer* r = world->Add<SpriteRenderer>(sprite, pos);
    r->sprite = sprite;
    return r;
  }
  Rgb At(int x, int y) {
    world->system->DrawFrame();
    return PixelOf(backend->Target(), x, y);
  }

  rendertest::TempAssets assets;
  std::unique_ptr<SdlRenderBackend> backend;
  std::unique_ptr<World> world;
};

TEST_F(SoftwarePixelTest, SpriteCoversItsWorldRectangleOverTheBackground) {
  Sprite("red", {1, 1, 0});  // 1×1 unit at (1, 1): pixels x 320..420, y 330..430
  world->system->DrawFrame();
  SDL_Surface* s = backend->Target();
  EXPECT_EQ(PixelOf(s, 370, 380), kRed);
  EXPECT_EQ(PixelOf(s, 322, 332), kRed);
  EXPECT_EQ(PixelOf(s, 417, 427), kRed);
  EXPECT_EQ(PixelOf(s, 316, 380), kNavy);
  EXPECT_EQ(PixelOf(s, 424, 380), kNavy);
  EXPECT_EQ(PixelOf(s, 370, 326), kNavy);
  EXPECT_EQ(PixelOf(s, 370, 434), kNavy);
}

struct OrientationCase {
  const char* what;
  float rotation;
  Vec3 scale;
  bool flipX, flipY;
  Rgb topLeft, topRight, bottomLeft, bottomRight;  // colours at the quarter centres on screen
};

class SpriteOrientation : public SoftwarePixelTest, public ::testing::WithParamInterface<OrientationCase> {};

// quad.svg: left half red, right half green at the top and blue at the bottom.
TEST_P(SpriteOrientation, RotationScaleAndFlipsTurnTheImageAsInTheWorld) {
  const OrientationCase& c = GetParam();
  SpriteRenderer* r = Sprite("quad", {0, 0, 0});
  r->transform().SetLocalRotation(c.rotation);
  r->transform().SetLocalScale(c.scale);
  r->flipX = c.flipX;
  r->flipY = c.flipY;
  world->system->DrawFrame();
  SDL_Surface* s = backend->Target();
  // The square spans pixels 220..320 × 430..530 around (270, 480).
  EXPECT_EQ(PixelOf(s, 245, 455), c.topLeft) << c.what;
  EXPECT_EQ(PixelOf(s, 295, 455), c.topRight) << c.what;
  EXPECT_EQ(PixelOf(s, 245, 505), c.bottomLeft) << c.what;
  EXPECT_EQ(PixelOf(s, 295, 505), c.bottomRight) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteOrientation,
    ::testing::Values(
        OrientationCase{"as drawn", 0, {1, 1, 1}, false, false, kRed, kGreen, kRed, kBlue},
        // a quarter turn counter-clockwise brings the right side (green over blue) to the top
        OrientationCase{
            "90 degrees counter-clockwise", 90, {1, 1, 1}, false, false, kGreen, kBlue, kRed, kRed},
        OrientationCase{"-90 degrees", -90, {1, 1, 1}, false, false, kRed, kRed, kBlue, kGreen},
        OrientationCase{"180 degrees", 180, {1, 1, 1}, false, false, kBlue, kRed, kGreen, kRed},
        OrientationCase{"flipX", 0, {1, 1, 1}, true, false, kGreen, kRed, kBlue, kRed},
        OrientationCase{"flipY", 0, {1, 1, 1}, false, true, kRed, kBlue, kRed, kGreen},
        OrientationCase{
            "negative x scale mirrors like flipX", 0, {-1, 1, 1}, false, false, kGreen, kRed, kBlue, kRed},
        OrientationCase{
            "flipX and negative x scale cancel", 0, {-1, 1, 1}, true, false, kRed, kGreen, kRed, kBlue},
        OrientationCase{"flipX then a quarter turn", 90, {1, 1, 1}, true, false, kRed, kRed, kGreen, kBlue}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SoftwarePixelTest, ColourTintsAlphaBlendsAndHitFlashIsSolid) {
  SpriteRenderer* tinted = Sprite("white", {-1.5f, 0, 0});
  tinted->color = {0, 1, 0, 1};
  SpriteRenderer* half = Sprite("red", {0, 0, 0});
  half->color.a = 0.5f;
  SpriteRenderer* flash = Sprite("red", {1.5f, 0, 0});
  flash->material = Material::HitFlash();
  world->system->DrawFrame();
  SDL_Surface* s = backend->Target();
  EXPECT_EQ(PixelOf(s, 120, 480), kGreen);
  EXPECT_TRUE(Near(PixelOf(s, 270, 480), {(255 + 0x0b) / 2, 0x10 / 2, 0x26 / 2}, 3)) << PixelOf(s, 270, 480);
  EXPECT_EQ(PixelOf(s, 420, 480), kWhite) << "hit flash: the red sprite drawn solid white";
  flash->color = {1, 1, 0, 1};
  EXPECT_EQ(At(420, 480), (Rgb{255, 255, 0})) << "hit flash tinted by the renderer's colour";
}

TEST_F(SoftwarePixelTest, AdditiveAddsToWhatIsBelow) {
  Sprite("red", {0, 0, 0});
  SpriteRenderer* glow = Sprite("white", {0, 0, 0});
  glow->color = {0, 0, 1, 1};
  glow->material = Material::Additive();
  EXPECT_EQ(At(270, 480), (Rgb{255, 0, 255}));
}

TEST_F(SoftwarePixelTest, LaterLayersCoverEarlierOnes) {
  SpriteRenderer* top = Sprite("red", {0, 0, 0});
  top->sortingLayerName = "UI";
  Sprite("white", {0.5f, 0, 0});
  EXPECT_EQ(At(300, 480), kRed);
  EXPECT_EQ(At(360, 480), kWhite);
}

TEST_F(SoftwarePixelTest, TiledSpriteRepeatsOverItsSize) {
  SpriteRenderer* r = Sprite("quad", {0, 0, 0});
  r->drawMode = SpriteDrawMode::Tiled;
  r->size = {3, 1};  // three tiles side by side: pixels 120..420
  world->system->DrawFrame();
  SDL_Surface* s = backend->Target();
  for (int tile = 0; tile < 3; ++tile) {
    int x0 = 120 + tile * 100;
    EXPECT_EQ(PixelOf(s, x0 + 15, 480), kRed) << tile;
    EXPECT_EQ(PixelOf(s, x0 + 85, 445), kGreen) << tile;
    EXPECT_EQ(PixelOf(s, x0 + 85, 515), kBlue) << tile;
  }
  EXPECT_EQ(PixelOf(s, 110, 480), kNavy);
  EXPECT_EQ(PixelOf(s, 430, 480), kNavy);
  r->size = {2, 1};  // centred: half a tile at each edge, pixels 170..370
  world->system->DrawFrame();
  EXPECT_EQ(PixelOf(s, 185, 445), kGreen) << "the left edge starts in the right half of a tile";
  EXPECT_EQ(PixelOf(s, 235, 480), kRed);
  EXPECT_EQ(PixelOf(s, 355, 480), kRed) << "the right edge ends in the left half of a tile";
  EXPECT_EQ(PixelOf(s, 165, 480), kNavy);
  EXPECT_EQ(PixelOf(s, 375, 480), kNavy);
}

TEST_F(SoftwarePixelTest, LineWidthAndColoursRunFromStartToEnd) {
  LineRenderer* line = world->Add<LineRenderer>("line", {0, -2, 0});
  line->useWorldSpace = false;  // points relative to the object at y = -2: pixel row 680
  line->positions = {{-2, 0, 0}, {2, 0, 0}};
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  world->system->DrawFrame();
  SDL_Surface* s = backend->Target();
  EXPECT_TRUE(Near(PixelOf(s, 75, 680), {250, 0, 5}, 10)) << PixelOf(s, 75, 680);
  EXPECT_TRUE(Near(PixelOf(s, 465, 680), {5, 0, 250}, 10)) << PixelOf(s, 465, 680);
  EXPECT_EQ(PixelOf(s, 75, 680 - 15), kNavy) << "thin at the start (0.2 units = 20 px)";
  EXPECT_NE(PixelOf(s, 465, 680 - 25), kNavy) << "wide at the end (0.6 units = 60 px)";
  EXPECT_EQ(PixelOf(s, 480, 680), kNavy) << "ends at x = 2";
}

TEST_F(SoftwarePixelTest, ScrollingTextureShiftsAlongTheLine) {
  LineRenderer* line = world->Add<LineRenderer>("beam");
  line->positions = {{-1, 0, 0}, {1, 0, 0}};  // pixels 170..370 along row 480
  line->startWidth = line->endWidth = 1;
  line->sprite = "quad";
  EXPECT_EQ(At(190, 480), kRed) << "the texture's left (red) half starts the line";
  line->textureOffset = {0.5f, 0};
  EXPECT_NE(At(190, 480), kRed) << "scrolled by half: the right half comes first";
  EXPECT_EQ(At(290, 480), kRed);
}

TEST_F(SoftwarePixelTest, ScreenshotWritesThePngOfTheFrame) {
  Sprite("red", {0, 0, 0});
  const std::string path = (assets.Root() / "shots" / "frame.png").string();
  std::string error;
  ASSERT_TRUE(world->system->SaveScreenshot(path, error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(rgb->w, 540);
  EXPECT_EQ(rgb->h, 960);
  EXPECT_EQ(PixelOf(rgb, 270, 480), kRed);
  EXPECT_EQ(PixelOf(rgb, 10, 10), kNavy);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(png);

  EXPECT_FALSE(backend->SaveScreenshot("/proc/no-such-dir/x.png", error));
  EXPECT_NE(error.find("/proc/no-such-dir/x.png"), std::string::npos) << error;
}

TEST_F(SoftwarePixelTest, ClipRectMasksDrawing) {
  Subscription overlay = world->system->AddOverlay([](RenderBackend& b) {
    Rect clip{0, 0, 270, 960};
    b.SetClipRect(&clip);
    b.FillRect({0, 0, 540, 100}, {255, 255, 255, 255}, BlendMode::Normal);
    b.SetClipRect(nullptr);
  });
  EXPECT_EQ(At(100, 50), kWhite);
  EXPECT_EQ(At(400, 50), kNavy);
}

}  // namespace

// Interface images are copies now, triangles before: both must colour exactly the same pixels, at
// the logical size and scaled up (the 720×1280 window draws the 540×960 view at 4/3).
TEST(SoftwareRectTest, RectCopiesCoverThePixelsOfTheirTriangles) {
  struct Case {
    const char* what;
    int outWidth, outHeight;
    Color8 color;
    bool textured;
  } cases[] = {
      {"textured, 1:1", 540, 960, {255, 255, 255, 255}, true},
      {"textured, scaled 4/3", 720, 1280, {255, 255, 255, 255}, true},
      {"tinted translucent texture, scaled", 720, 1280, {200, 150, 100, 128}, true},
      {"opaque colour, scaled", 720, 1280, {200, 150, 100, 255}, false},
      {"translucent colour, 1:1", 540, 960, {200, 150, 100, 77}, false},
      {"translucent colour, scaled", 720, 1280, {20, 250, 100, 140}, false},
  };
  const Rect rects[] = {{10, 20, 64, 48},
                        {10.2f, 20.7f, 63.5f, 47.3f},
                        {100.49f, 7.5f, 5.51f, 0.6f},
                        {301.8f, 411.1f, 120.25f, 33.33f},
                        {0.5f, 0.5f, 539, 959}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(c.outWidth, c.outHeight, error);
    ASSERT_TRUE(backend) << error;
    SDL_RenderSetLogicalSize(backend->Renderer(), 540, 960);
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFFu);
    const TextureId texture = c.textured ? backend->CreateTexture(white.get(), error) : 0;
    SDL_Surface* target = backend->Target();
    std::vector<Uint32> triangles(static_cast<size_t>(target->w) * target->h);
    for (const Rect& r : rects) {
      SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
      const SDL_Color col{c.color.r, c.color.g, c.color.b, c.color.a};
      const SDL_Vertex v[6] = {{{r.x, r.yMax()}, col, {0, 1}}, {{r.x, r.y}, col, {0, 0}},
                               {{r.xMax(), r.y}, col, {1, 0}}, {{r.x, r.yMax()}, col, {0, 1}},
                               {{r.xMax(), r.y}, col, {1, 0}}, {{r.xMax(), r.yMax()}, col, {1, 1}}};
      backend->BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
      SDL_RenderFlush(backend->Renderer());
      const Uint32 background = *static_cast<const Uint32*>(target->pixels);
      backend->DrawGeometry(texture, v, 6, nullptr, 0, BlendMode::Normal);
      SDL_RenderFlush(backend->Renderer());
      std::memcpy(triangles.data(), target->pixels, triangles.size() * 4);
      backend->BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
      backend->DrawRect(texture, r, c.color, false, false);
      SDL_RenderFlush(backend->Renderer());
      // Same pixels covered; the same colours, but for the triangle filler's coarser rounding of
      // blended colours (up to two levels per channel).
      const int tolerance = !c.textured && c.color.a < 255 ? 2 : 0;
      const Uint32* copy = static_cast<const Uint32*>(target->pixels);
      int differing = 0;
      for (size_t i = 0; i < triangles.size(); ++i) {
        const bool coveredA = triangles[i] != background, coveredB = copy[i] != background;
        int channel = 0;
        for (int shift = 0; shift < 24; shift += 8)
          channel = std::max(channel, std::abs(static_cast<int>((triangles[i] >> shift) & 255) -
                                               static_cast<int>((copy[i] >> shift) & 255)));
        differing += coveredA != coveredB || channel > tolerance;
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

// Art as large as the logical screen, drawn at a larger output (fullscreen on a 720×1280 or
// 1080×1920 screen, where SDL scales the 540×960 logical size up): SDL's software triangle blitter
// overflows on such triangles, so the backend cuts them smaller. Every row must show the texture's
// stripes where they belong, including rows crossing the quad's diagonal.
TEST(SoftwareScaledGeometryTest, FullScreenTexturedQuadsKeepTheirImageAtLargeOutputs) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 1920}}) {
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(width, height, error);
    ASSERT_TRUE(backend) << error;
    SDL_RenderSetLogicalSize(backend->Renderer(), 540, 960);
    // Blue, with a red stripe over texels [180, 240) and a green one over [400, 460).
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 0, 0, 255, 255));
    SDL_Rect red{180, 0, 60, 960}, green{400, 0, 60, 960};
    SDL_FillRect(art, &red, SDL_MapRGBA(art->format, 255, 0, 0, 255));
    SDL_FillRect(art, &green, SDL_MapRGBA(art->format, 0, 255, 0, 255));
    TextureId texture = backend->CreateTexture(art, error);
    SDL_FreeSurface(art);
    ASSERT_NE(texture, 0u) << error;

    backend->BeginFrame(Color{0, 0, 0, 1});
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[6] = {{{0, 960}, white, {0, 1}}, {{0, 0}, white, {0, 0}},
                                {{540, 0}, white, {1, 0}}, {{0, 960}, white, {0, 1}},
                                {{540, 0}, white, {1, 0}}, {{540, 960}, white, {1, 1}}};
    backend->DrawGeometry(texture, quad, 6, nullptr, 0, BlendMode::Normal);
    SurfacePtr pixels;
    ASSERT_TRUE(backend->ReadPixels(pixels, error)) << error;
    const double s = width / 540.0;
    for (int y = 2; y < height - 2; y += height / 24) {
      EXPECT_EQ(PixelOf(pixels.get(), static_cast<int>(100 * s), y), kBlue)
          << width << "x" << height << " row " << y;
      EXPECT_EQ(PixelOf(pixels.get(), static_cast<int>(210 * s), y), kRed)
          << width << "x" << height << " row " << y;
      EXPECT_EQ(PixelOf(pixels.get(), static_cast<int>(320 * s), y), kBlue)
          << width << "x" << height << " row " << y;
      EXPECT_EQ(PixelOf(pixels.get(), static_cast<int>(430 * s), y), kGreen)
          << width << "x" << height << " row " << y;
    }
    backend->Present();
  }
}

// Counts SDL's allocations while alive (SDL's memory functions swapped for counting ones that call
// the previous ones), so a test can see SDL making temporary surfaces.
class SdlAllocationCount {
public:
  SdlAllocationCount() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    previous_ = this;
    count_ = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~SdlAllocationCount() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  long Count() const { return count_; }

private:
  static void* Malloc(size_t n) { return ++count_, previous_->malloc_(n); }
  static void* Calloc(size_t n, size_t size) { return ++count_, previous_->calloc_(n, size); }
  static void* Realloc(void* p, size_t n) { return ++count_, previous_->realloc_(p, n); }
  SDL_malloc_func malloc_ = nullptr;
  SDL_calloc_func calloc_ = nullptr;
  SDL_realloc_func realloc_ = nullptr;
  SDL_free_func free_ = nullptr;
  static inline SdlAllocationCount* previous_ = nullptr;
  static inline long count_ = 0;
};

// Unturned sprite quads: within a pixel of their texture's size they are copied texel for texel
// (each of the texture's columns shows exactly once, in order), and scaled ones reaching past the
// screen edge are cut to it; neither makes SDL allocate (a temporary surface per draw).
TEST(SoftwareCopyTest, NearSizeQuadsCopyEveryTexelOnceAndEdgeQuadsAllocateNothing) {
  struct Case {
    const char* what;
    int outWidth;     // 540: scale 1; 720: 4/3
    Rect dest;        // logical pixels, one row high at the output
    int firstColumn;  // output column where texel 0 (or the first visible one) should be
    int firstTexel, lastTexel, lastColumn;
  };
  const float k = 3.0f / 4.0f;  // logical pixels per output pixel at 720 wide
  const Case cases[] = {
      {"a whole texture at a fractional place", 540, {10.3f, 5, 8, 1}, 10, 0, 7, 17},
      {"drawn 0.6 px narrower than the texture", 540, {10.3f, 5, 7.4f, 1}, 10, 0, 7, 17},
      {"drawn 0.7 px wider", 540, {20.0f, 5, 8.7f, 1}, 20, 0, 7, 27},
      {"scaled output, as wide as the texture there", 720, {30 * k, 6 * k, 8 * k, k}, 30, 0, 7, 37},
      {"past the left edge, 1:1", 540, {-3.2f, 5, 8, 1}, 0, 3, 7, 4},
      {"past the right edge, 1:1", 540, {535.0f, 5, 8, 1}, 535, 0, 4, 539},
      {"scaled twice, past the left edge", 540, {-7.0f, 5, 16, 1}, 0, 3, 7, 8},
      {"scaled twice, past the right edge", 540, {530.0f, 5, 16, 1}, 530, 0, 4, 539},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(c.outWidth, c.outWidth * 16 / 9, error);
    ASSERT_TRUE(backend) << error;
    SDL_RenderSetLogicalSize(backend->Renderer(), 540, 960);
    // Texel i of the 8×1 stripe is red 30 × (i + 1).
    SurfacePtr stripe(SDL_CreateRGBSurfaceWithFormat(0, 8, 1, 32, SDL_PIXELFORMAT_RGBA32));
    for (int i = 0; i < 8; ++i) {
      SDL_Rect px{i, 0, 1, 1};
      SDL_FillRect(stripe.get(), &px,
                   SDL_MapRGBA(stripe->format, static_cast<Uint8>(30 * (i + 1)), 0, 0, 255));
    }
    const TextureId texture = backend->CreateTexture(stripe.get(), error);
    ASSERT_NE(texture, 0u) << error;
    QuadDraw q;
    q.texture = texture;
    q.dest = c.dest;
    backend->BeginFrame(Color::Black());
    backend->DrawQuad(q);  // SDL maps the texture to the target once, on its first blit
    SDL_RenderFlush(backend->Renderer());
    long allocations = 0;
    {
      SdlAllocationCount count;
      backend->BeginFrame(Color::Black());
      backend->DrawQuad(q);
      SDL_RenderFlush(backend->Renderer());
      allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    const int row = static_cast<int>(std::floor(c.dest.y / (c.outWidth == 540 ? 1.0f : k)));
    std::vector<int> texels;  // texel index of each covered column, left to right
    int first = -1, last = -1;
    for (int x = 0; x < c.outWidth; ++x) {
      const Rgb p = PixelOf(backend->Target(), x, row);
      if (p.r == 0) continue;
      if (first < 0) first = x;
      last = x;
      texels.push_back(p.r / 30 - 1);
    }
    ASSERT_FALSE(texels.empty());
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(last, c.lastColumn);
    EXPECT_EQ(texels.front(), c.firstTexel);
    EXPECT_EQ(texels.back(), c.lastTexel);
    EXPECT_TRUE(std::is_sorted(texels.begin(), texels.end()));
    if (c.dest.width < 9) {  // copied: every texel once
      std::vector<int> once;
      for (int i = c.firstTexel; i <= c.lastTexel; ++i) once.push_back(i);
      EXPECT_EQ(texels, once);
    }
  }
}

// Small sprites turned by other than right angles are drawn from textures turned in steps of
// SpriteCache::kTurnStep: the picture must land turned as in the world (quad.svg at scale 0.5, 50 px).
TEST_F(SoftwarePixelTest, SmallSpritesTurnedAtAnyAngleShowTheirPictureTurned) {
  struct Case {
    float rotation;  // world degrees, counter-clockwise
    bool flipX;
  };
  for (Case c :
       {Case{-30, false}, Case{135, false}, Case{-61, false}, Case{200.5f, false}, Case{-30, true}}) {
    SCOPED_TRACE(testing::Message() << c.rotation << (c.flipX ? " flipX" : ""));
    SpriteRenderer* r = Sprite("quad", {0, 0, 0});
    r->transform().SetLocalScale({0.5f, 0.5f, 1});
    r->transform().SetLocalRotation(c.rotation);
    r->flipX = c.flipX;
    world->system->DrawFrame();
    SDL_Surface* s = backend->Target();
    const float a = -c.rotation * kDeg2Rad;  // clockwise on screen
    auto at = [&](float dx, float dy) {      // a point of the unturned picture, from its centre
      if (c.flipX) dx = -dx;
      return PixelOf(s, static_cast<int>(270 + dx * std::cos(a) - dy * std::sin(a)),
                     static_cast<int>(480 + dx * std::sin(a) + dy * std::cos(a)));
    };
    EXPECT_EQ(at(-12, -12), kRed);
    EXPECT_EQ(at(-12, 12), kRed);
    EXPECT_EQ(at(12, -12), kGreen);
    EXPECT_EQ(at(12, 12), kBlue);
    EXPECT_EQ(at(0, -40), kNavy) << "nothing beyond the picture";
    Destroy(&r->gameObject());
    world->runtime.Step();
  }
}
