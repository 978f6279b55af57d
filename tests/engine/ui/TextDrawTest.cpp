/*
 * Draws interface scenes and checks the result, either as pixels from an offscreen SDL backend or
 * as the number of graphics drawn into a null backend. DrawTest creates the SDL backend; a test
 * builds objects, begins a frame, lets UiRenderer draw and reads the pixels back to count colours
 * in a region. The render count of the text cache and the layout count of a text show whether work
 * is reused between frames. The last test covers loading fonts, with missing files and with the
 * defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

struct CanvasDrawTest : uitest::UiScene {};

namespace {

struct Pixel {
  uint8_t r, g, b, a;
};

// Reads one pixel in the surface's own format. Rows are found through pitch, since they may be
// padded, and memcpy avoids an unaligned read. The value starts at 0 because a format may fill
// fewer than four bytes. The coordinates are not checked, so the caller must keep them inside the
// surface.
Pixel At(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Pixel p;
  SDL_GetRGBA(v, s->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

// Counts pixels in [x0, x1) × [y0, y1) whose colour is close to (r, g, b).
int CountNear(SDL_Surface* s, int x0, int y0, int x1, int y1, int r, int g, int b) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Pixel p = At(s, x, y);
      // Each channel may be off by up to 39, so dark antialiased edge pixels are left out: for
      // pure red, a red of 215 is not counted but 216 is.
      if (std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40) n++;
    }
  return n;
}

struct DrawTest : uitest::UiScene {
  void SetUp() override {
    // The base sets the screen to 1080 by 1920, so it must run before the smaller size is set, or
    // it would overwrite it.
    UiScene::SetUp();
    Screen::SetSize(270, 480);  // a quarter of the reference: canvas scale 0.25
    std::string error;
    backend = SdlRenderBackend::CreateOffscreen(270, 480, error);
    ASSERT_TRUE(backend) << error;
  }
  std::unique_ptr<SdlRenderBackend> backend;
};

}  // namespace

TEST_F(DrawTest, ColouredMarkupDrawsInItsColourAndImagesUnderneath) {
  UiRenderer ui(rt, *backend, nullptr);
  // Anchors count from the bottom while pixel rows count from the top, so anchors 0 to 0.5 become
  // rows 240 to 480.
  GameObject* panel = Rect("Panel", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
  panel->AddComponent<Image>()->color = Color{0, 0, 1, 1};  // blue lower half
  GameObject* label = Rect("Label", {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 200;
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;
  text->text = "<color=#FF0000>WW</color><color=#00FF00>WW</color>";

  backend->BeginFrame(Color::Black());
  ui.Draw();
  SurfacePtr pixels;
  std::string error;
  ASSERT_TRUE(backend->ReadPixels(pixels, error)) << error;
  // Borrowed from pixels, which the next ReadPixels fills again; the checks after that call
  // pixels.get() anew instead of using s.
  SDL_Surface* s = pixels.get();
  // The label is centred and its two pieces are equally wide, so the change from red to green
  // falls on the middle column, 135.
  EXPECT_GT(CountNear(s, 0, 0, 135, 240, 255, 0, 0), 100);    // red on the left of the top half
  EXPECT_GT(CountNear(s, 135, 0, 270, 240, 0, 255, 0), 100);  // green on the right
  EXPECT_EQ(CountNear(s, 135, 0, 270, 240, 255, 0, 0), 0);
  EXPECT_EQ(CountNear(s, 0, 240, 270, 480, 0, 0, 255), 270 * 240);  // the panel fills the lower half

  // Fading the label through a canvas group renders its text once more (the copy drawn with
  // alpha modulation), then nothing new however long the fade; nothing is laid out again.
  int renders = ui.TextCache().Renders();
  int layouts = text->Layouts();
  label->AddComponent<CanvasGroup>()->alpha = 0.5f;
  for (int i = 0; i < 5; ++i) {
    backend->BeginFrame(Color::Black());
    ui.Draw();
    // Only the first faded frame may render. The count is then taken as the new baseline, which
    // the other four frames must leave unchanged.
    if (i == 0) {
      EXPECT_EQ(ui.TextCache().Renders(), renders + 1) << "both pieces are \"WW\", one texture";
      renders = ui.TextCache().Renders();
    }
  }
  EXPECT_EQ(ui.TextCache().Renders(), renders);
  EXPECT_EQ(text->Layouts(), layouts);
  ASSERT_TRUE(backend->ReadPixels(pixels, error)) << error;
  // At alpha 0.5 over black, a red of 255 becomes about 128, well outside the tolerance of 40
  // around full red.
  EXPECT_EQ(CountNear(pixels.get(), 0, 0, 135, 240, 255, 0, 0), 0);  // half-bright now
  EXPECT_GT(CountNear(pixels.get(), 0, 0, 135, 240, 128, 0, 0), 100);

  // A new text is laid out and rendered once.
  text->SetText("<color=#FF0000>M</color>");
  // Two frames are drawn so that a second layout or render of the unchanged text would show up in
  // the counts.
  backend->BeginFrame(Color::Black());
  ui.Draw();
  backend->BeginFrame(Color::Black());
  ui.Draw();
  EXPECT_EQ(text->Layouts(), layouts + 1);
  EXPECT_EQ(ui.TextCache().Renders(), renders + 1);
}

// Counters (digits and signs) are drawn glyph by glyph: the glyphs side by side cover what the
// whole-string texture covers, and a label counting up renders nothing once its digits are known.
TEST_F(DrawTest, CountersAreDrawnGlyphByGlyphLikeTheWholeString) {
  UiRenderer ui(rt, *backend, nullptr);
  TextTextureCache& cache = ui.TextCache();
  // A string qualifies when it is made of counter characters alone. One letter is enough to send
  // it to the whole-string path, and so is an empty string.
  EXPECT_TRUE(TextTextureCache::DrawnByGlyphs("+1,250.5 / 10%"));
  EXPECT_FALSE(TextTextureCache::DrawnByGlyphs("x2"));
  EXPECT_FALSE(TextTextureCache::DrawnByGlyphs(""));

  const std::string digits = "-1234567890";
  const TextTextureCache::Entry whole = cache.Get(digits, 40, true);
  ASSERT_NE(whole.id, 0u);
  SurfacePtr a, b;
  std::string error;
  backend->BeginFrame(Color::Black());
  backend->DrawRect(whole.id, {10, 10, static_cast<float>(whole.width), static_cast<float>(whole.height)}, {},
                    false, false);
  ASSERT_TRUE(backend->ReadPixels(a, error)) << error;
  backend->BeginFrame(Color::Black());
  int x = 10;
  for (char c : digits) {
    const TextTextureCache::Glyph g = cache.GetGlyph(c, 40, true);
    ASSERT_NE(g.id, 0u) << c;
    EXPECT_EQ(g.height, whole.height) << "glyphs share the string's baseline";
    backend->DrawRect(g.id,
                      {static_cast<float>(x), 10, static_cast<float>(g.width), static_cast<float>(g.height)},
                      {}, false, false);
    // The next glyph is placed by the advance and not by the texture width, as the two can differ.
    x += g.advance;
  }
  ASSERT_TRUE(backend->ReadPixels(b, error)) << error;
  EXPECT_NEAR(x - 10, whole.width, 2) << "the advances add up to the string's width";
  int lit = 0, differing = 0;
  for (int py = 0; py < 80; ++py)
    for (int px = 0; px < 270; ++px) {
      const Pixel pa = At(a.get(), px, py), pb = At(b.get(), px, py);
      // The red channel stands in for brightness. A pixel differs only if the gap exceeds 96, so
      // small differences in antialiasing at glyph edges are accepted.
      lit += pa.r > 128;
      differing += std::abs(pa.r - pb.r) > 96;
    }
  EXPECT_GT(lit, 500);
  // At most about 2 percent may differ: with 1000 lit pixels the limit is 20.
  EXPECT_LT(differing, lit / 50) << "of " << lit << " lit pixels";

  GameObject* label = Rect("Count", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 120;
  // One draw of all ten digits fills the cache at this font size, so that the loop below should
  // find each glyph ready.
  text->SetText("1234567890");
  backend->BeginFrame(Color::Black());
  ui.Draw();
  const int renders = cache.Renders();
  // Runs through 0, 7, 14 and so on up to 294, which gives labels of one, two and three digits.
  for (int count = 0; count < 300; count += 7) {
    text->SetText(std::to_string(count));
    backend->BeginFrame(Color::Black());
    ui.Draw();
  }
  EXPECT_EQ(cache.Renders(), renders) << "every digit was rendered already";
}

TEST_F(CanvasDrawTest, HiddenAndDisabledThingsAreNotDrawn) {
  NullRenderBackend backend(1080, 1920);
  UiRenderer ui(rt, backend, nullptr);
  GameObject* a = Box("A", {0, 0}, {100, 100});
  a->AddComponent<Image>();
  // B is a child of A, so what hides A later in the test must hide B as well.
  GameObject* b = Box("B", {0, 0}, {100, 100}, a);
  auto* bi = b->AddComponent<Image>();
  backend.BeginFrame(Color::Black());
  ui.Draw();
  EXPECT_EQ(ui.LastFrameGraphics(), 2);
  bi->SetEnabled(false);
  ui.Draw();
  EXPECT_EQ(ui.LastFrameGraphics(), 1);
  // Each cause is undone before the next is tried, so a count of 0 can be put down to the group's
  // alpha here and to the inactive object below.
  bi->SetEnabled(true);
  a->AddComponent<CanvasGroup>()->alpha = 0;
  ui.Draw();
  EXPECT_EQ(ui.LastFrameGraphics(), 0);
  a->GetComponent<CanvasGroup>()->alpha = 1;
  a->SetActive(false);
  ui.Draw();
  EXPECT_EQ(ui.LastFrameGraphics(), 0);
}

TEST(FontLibraryTest, AMissingFontIsReportedOnceAndTextStaysEmpty) {
  FontLibrary fonts;
  fonts.SetFontFiles("/nonexistent/Font.ttf", "/nonexistent/Bold.ttf");
  std::string error;
  EXPECT_FALSE(fonts.Check(error));
  EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
  Log::SetConsoleEnabled(false);
  LogCapture logs;
  EXPECT_EQ(fonts.Get(false, 20), nullptr);
  // A different size of the same missing face returns null again but adds no second error.
  EXPECT_EQ(fonts.Get(false, 30), nullptr);
  EXPECT_EQ(logs.CountErrors(), 1);
  Log::SetConsoleEnabled(true);
  // A library without configured files falls back to its default fonts, so this part needs them
  // installed on the machine.
  FontLibrary defaults;
  EXPECT_TRUE(defaults.Check(error)) << error;
  EXPECT_NE(defaults.Get(true, 20), nullptr);
}
