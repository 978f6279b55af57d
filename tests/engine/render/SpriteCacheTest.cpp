/*
 * Tests how SVG files become backend textures and how long those textures live. Get or Load turns
 * a name into a Sprite, Texture turns that sprite and a size into a texture, and EndFrame moves on
 * the frame count by which textures age. Most tests use a NullRenderBackend, so they compare
 * counts and sizes instead of pixels; the last one sets it against a real offscreen backend.
 * Sprite files are written into a temporary asset folder before the name is first asked for,
 * because a result, good or bad, is remembered. The ValidateAllSprites tests check whole folders
 * and collect one message per faulty file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteCache.h"

using namespace engine;

namespace {

// The member order matters. The cache is built from the asset folder and the backend, so it comes
// last; it is then destroyed first and can still free its textures in a living backend.
class SpriteCacheTest : public ::testing::Test {
protected:
  // The console switch belongs to Log, not to this object, so the destructor has to turn it back
  // on for the tests that follow.
  SpriteCacheTest() : cache(backend, assets.Root() / "sprites") { Log::SetConsoleEnabled(false); }
  ~SpriteCacheTest() override { Log::SetConsoleEnabled(true); }

  rendertest::TempAssets assets;
  NullRenderBackend backend;
  SpriteCache cache;
};

TEST(SpriteCacheBucket, RoundsUpToCoarserStepsAsSizesGrow) {
  // The steps widen with size: 33 goes to 36, the next multiple of 4, but 65 skips 68 and lands on
  // 72, and 129 goes to 144. Zero, negative sizes and NaN give the smallest bucket, 4, and sizes
  // beyond the limit give kMaxPixels, so a caller need not check its number first.
  struct Case {
    float in;
    int out;
  };
  for (Case c : {Case{-3, 4}, Case{0, 4}, Case{4, 4}, Case{4.1f, 8}, Case{31, 32}, Case{32, 32}, Case{33, 36},
                 Case{64, 64}, Case{65, 72}, Case{129, 144}, Case{300, 320}, Case{600, 640}, Case{1100, 1152},
                 Case{5000, SpriteCache::kMaxPixels}, Case{std::nanf(""), 4}})
    EXPECT_EQ(SpriteCache::Bucket(c.in), c.out) << c.in;
}

TEST_F(SpriteCacheTest, RasterisesOncePerBucketAndVariant) {
  const Sprite* s = cache.Get("red");
  ASSERT_NE(s, nullptr);
  // 31, 29.5 and 32 all fall into bucket 32, so the first call rasterises and the next two return
  // the same texture.
  SpriteTexture a = cache.Texture(*s, 31);
  SpriteTexture b = cache.Texture(*s, 29.5f);
  SpriteTexture c = cache.Texture(*s, 32);
  EXPECT_EQ(cache.Rasterisations(), 1);
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.id, c.id);
  EXPECT_EQ(a.width, 32);
  EXPECT_EQ(a.height, 32);

  // 100 is not a bucket: it goes up to 104, which costs a second rasterisation.
  SpriteTexture big = cache.Texture(*s, 100);
  EXPECT_EQ(cache.Rasterisations(), 2);
  EXPECT_EQ(big.width, 104);
  // The flag is part of the key. The same size with it set gets a texture of its own, and the call
  // below with 30 finds that one again through bucket 32.
  SpriteTexture flash = cache.Texture(*s, 31, true);
  EXPECT_EQ(cache.Rasterisations(), 3);
  EXPECT_NE(flash.id, a.id);
  cache.Texture(*s, 30, true);
  EXPECT_EQ(cache.Rasterisations(), 3);
  EXPECT_EQ(cache.TextureCount(), 3u);
  EXPECT_EQ(backend.LiveTextures(), 3);
  EXPECT_EQ(cache.Get("red"), s) << "one Sprite per name";
}

// Sizes drawn frame after frame and the texture size each frame asks for: exact at rest, buckets
// while the size moves, exact again once it has held for kSettleFrames frames.
TEST(SpriteCacheSizeFor, ExactAtRestBucketedWhileTheSizeMoves) {
  // The expected sizes below are written for three frames of settling. Changing the constant
  // breaks the build here, as a reminder to work them out again.
  static_assert(SpriteCache::kSettleFrames == 3);
  struct Case {
    const char* what;
    std::vector<float> pixels;
    std::vector<int> sizes;
    bool roundUp = false;
  };
  // In the growing case 34.5 first appears in the fourth frame and gets bucket 36. It keeps 36
  // while it is held for two more frames, and the third repeat gives the exact size, 35. With
  // roundUp an exact size goes up instead of to the nearest, 287.4 to 288, but an excess as small
  // as 0.004 is dropped, so 300.004 stays 300.
  const Case cases[] = {
      {"a resting sprite is exact from its first frame", {300.4f, 300.4f, 300.4f}, {300, 300, 300}},
      {"float noise is not movement", {37.2f, 37.205f, 37.199f}, {37, 37, 37}},
      {"growing: buckets, then exact once held",
       {30, 31.5f, 33, 34.5f, 34.5f, 34.5f, 34.5f},
       {30, 32, 36, 36, 36, 36, 35}},
      {"pulsing never settles", {40, 44, 40, 44, 40}, {40, 44, 40, 44, 40}},
      {"tiles round up", {287.4f, 287.4f}, {288, 288}, true},
      {"a whole tile size stays", {300.0f, 300.004f}, {300, 300}, true},
      {"sizes out of range", {0, 5000}, {4, SpriteCache::kMaxPixels}},
  };
  for (const Case& c : cases) {
    // SizeFor keeps its memory of earlier frames in this object, so each case starts with a fresh
    // one and its sizes must be fed in order.
    SpriteCache::SizeHistory history;
    std::vector<int> got;
    for (float p : c.pixels) got.push_back(SpriteCache::SizeFor(p, history, c.roundUp));
    EXPECT_EQ(got, c.sizes) << c.what;
  }
}

TEST_F(SpriteCacheTest, ExactSizesAndRightAngleTurnsAreTexturesOfTheirOwn) {
  assets.Write(
      "sprites/wide.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 50'><rect width='200' height='50'/></svg>");
  const Sprite* s = cache.Get("wide");
  ASSERT_NE(s, nullptr);
  // A request is taken at its exact size, where the plain float overload would round 37 up to a
  // bucket. The size is for the larger side; the other follows the 200 by 50 shape.
  SpriteTexture exact = cache.Texture(*s, SpriteTextureRequest{37});
  EXPECT_EQ(exact.width, 37);
  EXPECT_EQ(exact.height, 10) << "the smaller side rounds up (9.25 px of picture)";
  // The braces hold the quarter turns and the mirror flag. An odd number of turns swaps width and
  // height, so 37 by 10 becomes 10 by 37.
  SpriteTexture turned = cache.Texture(*s, SpriteTextureRequest{37, false, {1, false}});
  EXPECT_EQ(turned.width, 10);
  EXPECT_EQ(turned.height, 37);
  SpriteTexture mirrored = cache.Texture(*s, SpriteTextureRequest{37, false, {2, true}});
  EXPECT_EQ(mirrored.width, 37);
  EXPECT_NE(mirrored.id, exact.id);
  EXPECT_EQ(cache.Texture(*s, SpriteTextureRequest{37, false, {1, false}}).id, turned.id);
  // Four requests but three textures: the repeated quarter turn was found by its size and
  // orientation.
  EXPECT_EQ(cache.Rasterisations(), 3);
  // Turning swaps the sides but keeps the area, so the three textures take 370 pixels of 4 bytes
  // each, 4440 bytes in total.
  EXPECT_EQ(cache.TextureBytes(), 3u * 37 * 10 * 4);
}

// Pixels 0..5 of a 3×2 picture laid out row by row, and where each lands when oriented.
TEST(SpriteCacheOrient, MirrorsThenTurnsClockwise) {
  // For one clockwise turn the left column, read from the bottom up, becomes the top row: 3 0,
  // then 4 1, then 5 2. With the mirror first, the picture is 2 1 0 over 5 4 3, and the same turn
  // gives 5 2, 4 1, 3 0. Turning before mirroring would give another result.
  struct Case {
    SpriteOrientation o;
    int width, height;
    std::vector<uint8_t> rows;
  };
  // 0 1 2
  // 3 4 5
  const Case cases[] = {
      {{0, false}, 3, 2, {0, 1, 2, 3, 4, 5}}, {{1, false}, 2, 3, {3, 0, 4, 1, 5, 2}},
      {{2, false}, 3, 2, {5, 4, 3, 2, 1, 0}}, {{3, false}, 2, 3, {2, 5, 1, 4, 0, 3}},
      {{0, true}, 3, 2, {2, 1, 0, 5, 4, 3}},  {{1, true}, 2, 3, {5, 2, 4, 1, 3, 0}},
      {{2, true}, 3, 2, {3, 4, 5, 0, 1, 2}},  // a mirror turned half way is upside down
  };
  SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
  // All four bytes of a pixel get its index, so reading one byte back is enough to know which
  // pixel it was. Rows are found through the pitch, since a surface row may be longer than its
  // pixels.
  for (int i = 0; i < 6; ++i)
    std::memset(static_cast<uint8_t*>(src->pixels) + (i / 3) * src->pitch + (i % 3) * 4, i, 4);
  for (const Case& c : cases) {
    std::string error;
    SurfacePtr out = SpriteCache::Orient(src.get(), c.o, error);
    ASSERT_TRUE(out) << error;
    ASSERT_EQ(out->w, c.width);
    ASSERT_EQ(out->h, c.height);
    std::vector<uint8_t> got;
    for (int y = 0; y < out->h; ++y)
      for (int x = 0; x < out->w; ++x)
        got.push_back(static_cast<const uint8_t*>(out->pixels)[y * out->pitch + x * 4]);
    EXPECT_EQ(got, c.rows) << int(c.o.quarterTurns) << (c.o.mirror ? " mirrored" : "");
  }
}

// The bounds evict the textures drawn longest ago, never one drawn in this frame or the last.
TEST(SpriteCacheBounds, EvictTheLeastRecentlyDrawnButNeverThisFramesTextures) {
  Log::SetConsoleEnabled(false);
  rendertest::TempAssets assets;
  NullRenderBackend backend;
  // The third argument is the bound on the number of textures. The fixture's cache uses the
  // default bounds, so this test builds its own with room for three.
  SpriteCache cache(backend, assets.Root() / "sprites", 3);
  const Sprite* s = cache.Get("red");
  ASSERT_NE(s, nullptr);
  auto size = [&](int px) { return cache.Texture(*s, SpriteTextureRequest{px}); };
  size(10);
  cache.EndFrame();
  size(11);
  cache.EndFrame();
  size(12);
  size(10);  // drawn again: now the most recent
  cache.EndFrame();
  // A frame without draws passes here, so 10 and 12 are no longer protected as recent. When 13
  // needs room, 11 goes because of its age alone.
  cache.EndFrame();
  size(13);  // 11 was drawn longest ago
  EXPECT_EQ(cache.TextureCount(), 3u);
  EXPECT_EQ(backend.LiveTextures(), 3);
  // The count is taken before asking again: a kept texture leaves it unchanged, while an evicted
  // one has to be rasterised anew and raises it by one.
  const int made = cache.Rasterisations();
  size(10);
  size(12);
  size(13);
  EXPECT_EQ(cache.Rasterisations(), made) << "10, 12 and 13 were kept";
  size(11);
  EXPECT_EQ(cache.Rasterisations(), made + 1);
  // 10, 12 and 13 were drawn this frame: a fourth texture goes over the bound instead.
  EXPECT_EQ(cache.TextureCount(), 4u);
  cache.EndFrame();
  // Two frame ends are needed, because textures of the previous frame are protected as well. After
  // them, asking for 14 can evict two old textures and bring four plus one down to three.
  cache.EndFrame();
  size(14);
  EXPECT_EQ(cache.TextureCount(), 3u) << "back within the bound once the frame has passed";

  SpriteCache small(backend, assets.Root() / "sprites", 100, 3 * 20 * 20 * 4);
  const Sprite* r = small.Get("red");
  for (int i = 0; i < 5; ++i) {
    small.Texture(*r, SpriteTextureRequest{20});
    small.Texture(*r, SpriteTextureRequest{10 + i});
    small.EndFrame();
    small.EndFrame();
  }
  EXPECT_LE(small.TextureBytes(), 3u * 20 * 20 * 4);
  EXPECT_EQ(small.Texture(*r, SpriteTextureRequest{20}).width, 20);
  Log::SetConsoleEnabled(true);
}

TEST_F(SpriteCacheTest, AChangedOutputScaleDropsTheTexturesNotDrawnSince) {
  const Sprite* s = cache.Get("red");
  ASSERT_NE(s, nullptr);
  cache.Texture(*s, SpriteTextureRequest{100});
  cache.Texture(*s, SpriteTextureRequest{50});
  cache.EndFrame();
  backend.SetOutputScale(4.0f / 3.0f);  // the window grew
  // At the new scale a 100 px sprite covers 133 output pixels, so the old sizes no longer fit.
  // They go at the end of this frame although they were drawn in the one before; 133 stays because
  // it was drawn after the change.
  cache.Texture(*s, SpriteTextureRequest{133});
  cache.EndFrame();
  EXPECT_EQ(cache.TextureCount(), 1u);
  EXPECT_EQ(backend.LiveTextures(), 1);
}

TEST_F(SpriteCacheTest, KeepsTheSvgAspectAndDefaultMetadata) {
  assets.Write("sprites/wide.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='10 20 200 50'><rect x='10' y='20' "
               "width='200' height='50'/></svg>");
  const Sprite* s = cache.Get("wide");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->NaturalSize(), (Vec2{200, 50}));
  // Without a sidecar 100 picture pixels make one world unit, so 200 by 50 becomes 2 by 0.5. The
  // viewBox origin of 10, 20 does not enter into the size.
  EXPECT_EQ(s->WorldSize(), (Vec2{2, 0.5f}));
  EXPECT_EQ(s->Pivot(), (Vec2{0.5f, 0.5f}));
  // The size applies to the larger side: 64 wide, and 64 × 50 / 200 = 16 high.
  SpriteTexture t = cache.Texture(*s, 64);
  EXPECT_EQ(t.width, 64);
  EXPECT_EQ(t.height, 16);
}

TEST_F(SpriteCacheTest, SidecarSetsPixelsPerUnitAndPivot) {
  // A name may contain folders below sprites, and the sidecar is the JSON file with the same path
  // and stem. The square is 100 px wide, so 50 pixels per unit make it 2 units.
  assets.Write("sprites/enemies/drone.svg", rendertest::SquareSvg("#00ff00"));
  assets.Write("sprites/enemies/drone.json",
               R"({"pixelsPerUnit": 50, /* comments allowed */ "pivot": [0.5, 0]})");
  const Sprite* s = cache.Get("enemies/drone");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->WorldSize(), (Vec2{2, 2}));
  EXPECT_EQ(s->Pivot(), (Vec2{0.5f, 0}));
}

struct BadSprite {
  const char* what;
  const char* svg;      // nullptr: no file
  const char* sidecar;  // nullptr: none
  const char* message;  // expected in the error after the file name
};

// Joins the fixture's cache and temporary assets with the table rows, so every row starts with a
// new folder and an empty cache.
class SpriteCacheErrors : public SpriteCacheTest, public ::testing::WithParamInterface<BadSprite> {};

TEST_P(SpriteCacheErrors, NameTheFileAndTheFault) {
  const BadSprite& c = GetParam();
  if (c.svg) assets.Write("sprites/bad.svg", c.svg);
  if (c.sidecar) assets.Write("sprites/bad.json", c.sidecar);
  std::string error;
  // Load hands the message back through error, while Get logs it; the text can be compared
  // directly here.
  EXPECT_EQ(cache.Load("bad", error), nullptr) << c.what;
  // A row with a sidecar has a sound SVG beside it, so the message must blame the JSON file; the
  // other rows must blame the SVG, even when it does not exist.
  const std::string file =
      (assets.Root() / "sprites" / (c.sidecar ? "bad.json" : "bad.svg")).generic_string();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // message begins with the file's path.
  EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << c.what << ": " << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteCacheErrors,
    ::testing::Values(
        BadSprite{"missing file", nullptr, nullptr, "not found"},
        BadSprite{"not XML at all", "garbage", nullptr, "cannot be parsed: no <svg> element"},
        BadSprite{"another root element", "<html><svg viewBox='0 0 1 1'/></html>", nullptr,
                  "cannot be parsed: the root element is not <svg>"},
        BadSprite{"no size", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>",
                  nullptr, "needs a viewBox"},
        BadSprite{"zero-size viewBox", "<svg viewBox='0 0 0 10'></svg>", nullptr, "positive size"},
        BadSprite{"viewBox with three numbers", "<svg viewBox='0 0 10'></svg>", nullptr, "four numbers"},
        BadSprite{"unterminated svg tag", "<svg viewBox='0 0 10 10'", nullptr, "unterminated"},
        // Where the rasteriser would read no size or another one (SDL_image then also leaks).
        BadSprite{"'>' inside an svg attribute", "<svg a='>' viewBox='0 0 4 4'></svg>", nullptr,
                  "unterminated attribute \"a\""},
        BadSprite{"zero width beside a viewBox", "<svg viewBox='0 0 4 4' width='0'></svg>", nullptr,
                  "must be positive lengths"},
        BadSprite{"viewBox starting with a comma", "<svg viewBox=',0 0 4 4'></svg>", nullptr, "four numbers"},
        BadSprite{"two viewBoxes", "<svg viewBox='0 0' viewBox='0 0 4 4'></svg>", nullptr, "appears twice"},
        BadSprite{"a number longer than the rasteriser reads",
                  "<svg viewBox='0 0 4.000000000000000000000000000000001 4'></svg>", nullptr, "four numbers"},
        BadSprite{"nested svg", "<svg viewBox='0 0 4 4'><svg width='-1'/></svg>", nullptr,
                  "a second <svg> element"},
        BadSprite{"svg inside a comment that a '>' ends",
                  "<!-- > <svg viewBox='0 0 4 4'> --><svg viewBox='0 0 4 4'></svg>", nullptr,
                  "a second <svg> element"},
        BadSprite{"sidecar not JSON", "<svg viewBox='0 0 10 10'></svg>", "{pixelsPerUnit: }",
                  "not valid JSON"},
        BadSprite{"sidecar negative ppu", "<svg viewBox='0 0 10 10'></svg>", R"({"pixelsPerUnit": -1})",
                  "positive number"},
        BadSprite{"sidecar pivot of one number", "<svg viewBox='0 0 10 10'></svg>", R"({"pivot": [0.5]})",
                  "pivot must be [x, y]"},
        BadSprite{"sidecar unknown key", "<svg viewBox='0 0 10 10'></svg>", R"({"ppu": 10})",
                  "unknown key \"ppu\""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SpriteCacheTest, BadNamesAreRefusedWithoutTouchingTheDisk) {
  // The name itself is judged. "./red" is refused although a red sprite exists, and so are names
  // that are empty, absolute, climb out of the folder, or contain a double slash or a backslash.
  for (const char* name : {"", "../settings/SortingLayers", "/etc/passwd", "a//b", "a\\b", "./red"}) {
    std::string error;
    EXPECT_EQ(cache.Load(name, error), nullptr) << name;
    EXPECT_NE(error.find("sprite name"), std::string::npos) << name << ": " << error;
  }
}

TEST_F(SpriteCacheTest, FailuresAreLoggedOnceAndNotRetried) {
  assets.Write("sprites/broken.svg", "<svg");
  // Must exist before the first Get, since it counts the errors of both calls. A sprite asked for
  // in every frame would otherwise be reread and reported every time.
  LogCapture log;
  EXPECT_EQ(cache.Get("broken"), nullptr);
  assets.Write("sprites/broken.svg", rendertest::SquareSvg("#ffffff"));  // fixed on disk: still not reread
  EXPECT_EQ(cache.Get("broken"), nullptr);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("broken.svg: cannot be parsed: unterminated <svg> element", LogLevel::Error));
}

TEST_F(SpriteCacheTest, DestroyingTheCacheFreesItsTextures) {
  {
    // The inner block ends this cache's life while the backend lives on to be asked. 16 and 64 are
    // different buckets, hence two textures; the fixture's own cache has made none.
    SpriteCache local(backend, assets.Root() / "sprites");
    const Sprite* s = local.Get("white");
    local.Texture(*s, 16);
    local.Texture(*s, 64);
    EXPECT_EQ(backend.LiveTextures(), 2);
  }
  EXPECT_EQ(backend.LiveTextures(), 0);
}

TEST(ValidateAllSprites, ReportsEveryFaultyFileAndPassesGoodOnes) {
  rendertest::TempAssets assets;
  // This file parses and has a size, so only drawing it reveals the fault: the validator renders
  // it at 64 px and finds nothing visible.
  assets.Write("sprites/empty.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'></svg>");
  assets.Write("sprites/bad.svg", "not an svg");
  assets.Write("sprites/orphan.json", R"({"pixelsPerUnit": 10})");
  assets.Write("sprites/sub/ok.svg", rendertest::SquareSvg("#123456"));
  assets.Write("sprites/sub/ok.json", R"({"pivot": [0, 0]})");
  assets.Write("sprites/STYLE.md", "notes are ignored");
  std::vector<std::string> errors;
  EXPECT_FALSE(ValidateAllSprites(assets.Root(), errors));
  // The sound sprite in the subfolder and the Markdown file add no message. The messages are
  // expected in order of file name, whatever order the files were written in.
  ASSERT_EQ(errors.size(), 3u);
  const std::string dir = (assets.Root() / "sprites").generic_string();
  EXPECT_EQ(errors[0], dir + "/bad.svg: cannot be parsed: no <svg> element");
  EXPECT_EQ(errors[1], dir + "/empty.svg: draws nothing (no visible shape at 64 px)");
  EXPECT_EQ(errors[2], dir + "/orphan.json: sprite metadata without a sprite (orphan.svg is missing)");
}

TEST(ValidateAllSprites, TheGamesSpritesAreValid) {
  std::vector<std::string> errors;
  EXPECT_TRUE(ValidateAllSprites(std::filesystem::path(NF_SOURCE_DIR) / "assets", errors));
  // Reports each message as its own failure, so one run shows every faulty sprite.
  for (auto& e : errors) ADD_FAILURE() << e;
}

TEST(ValidateAllSprites, MissingFolderIsAnError) {
  std::vector<std::string> errors;
  EXPECT_FALSE(ValidateAllSprites("/nonexistent-assets", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "/nonexistent-assets/sprites: folder not found");
}

}  // namespace

TEST_F(SpriteCacheTest, AHugeSpriteIsDrawnAtTheLargestSizeWithAWarning) {
  // 20000 x 10000 px: at full size every frame would rasterise and rotate a copy of gigabytes.
  assets.Write("sprites/huge.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20000 10000'>"
               "<rect x='0' y='0' width='20000' height='10000' fill='#4488ff'/></svg>");
  LogCapture log;
  const Sprite* s = cache.Get("huge");
  ASSERT_NE(s, nullptr);
  // Loading does not fail. The natural size is reduced to the limit with its 2:1 shape kept, 2048
  // by 1024, and a warning tells of it.
  EXPECT_FLOAT_EQ(s->NaturalSize().x, SpriteCache::kMaxPixels);
  EXPECT_FLOAT_EQ(s->NaturalSize().y, SpriteCache::kMaxPixels / 2);
  EXPECT_TRUE(
      log.Contains("huge.svg: 20000 x 10000 px is larger than a sprite may be (2048 px per side); drawn at "
                   "2048 x 1024 px instead",
                   LogLevel::Warning));
  const SpriteTexture t = cache.Texture(*s, 20000);
  EXPECT_EQ(t.width, SpriteCache::kMaxPixels);
  EXPECT_EQ(t.height, SpriteCache::kMaxPixels / 2);

  std::vector<std::string> errors;
  // The validator is stricter than loading: the size that only warns above is an error here.
  EXPECT_FALSE(ValidateAllSprites(assets.Root(), errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            (assets.Root() / "sprites").generic_string() +
                "/huge.svg: 20000 x 10000 px is larger than a sprite may be (2048 px per side); scale its "
                "drawing down");
}

// The headless backend gets surfaces without pixels (nothing is rasterised there): its textures
// must still have the sizes real rasterising gives, wide, tall and square.
TEST_F(SpriteCacheTest, HeadlessTexturesAreSizedAsRasterisedOnes) {
  assets.Write("sprites/wide.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 100'><rect width='300' height='100' "
               "fill='#f00'/></svg>");
  assets.Write("sprites/tall.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='70'><rect width='30' height='70' "
               "fill='#0f0'/></svg>");
  std::string error;
  // The size of the offscreen target plays no part in the sizes of textures, so a small one will
  // do.
  auto real = SdlRenderBackend::CreateOffscreen(64, 64, error);
  ASSERT_TRUE(real) << error;
  SpriteCache rasterised(*real, assets.Root() / "sprites");
  assets.Write("sprites/odd.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 313 97'><rect width='313' height='97' "
               "fill='#00f'/></svg>");
  for (const char* name : {"wide", "tall", "red", "odd"}) {
    // Sizes that leave a fraction are the ones that could disagree. At 100 the larger side becomes
    // 104, and the shorter side of the 313 by 97 picture comes to about 32.2 px, so both paths
    // must round it the same way.
    for (float pixels : {5.0f, 31.0f, 64.0f, 100.0f, 203.0f, 333.0f, 1000.0f}) {
      SCOPED_TRACE(testing::Message() << name << " at " << pixels);
      const SpriteTexture sized = cache.Texture(*cache.Get(name), pixels);
      const SpriteTexture drawn = rasterised.Texture(*rasterised.Get(name), pixels);
      ASSERT_NE(sized.id, 0u);
      ASSERT_NE(drawn.id, 0u);
      EXPECT_EQ(sized.width, drawn.width);
      EXPECT_EQ(sized.height, drawn.height);
      EXPECT_EQ(std::max(drawn.width, drawn.height), SpriteCache::Bucket(pixels))
          << "the larger side is the size asked";
      // The size recorded by the backend must agree too, not just the one the cache returns.
      const TextureSize inBackend = backend.GetTextureSize(sized.id);
      EXPECT_EQ(inBackend.width, drawn.width);
      EXPECT_EQ(inBackend.height, drawn.height);
    }
  }
}
