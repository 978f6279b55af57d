// The interface draws its unturned images and texts as texture copies instead of triangles. This
// checks that Map, Hangar and Level-1 look as they did: probe colours (logical 540×960 pixels,
// picked in flat areas of screenshots of the triangle-drawn interface, where neither a one-texel
// shift at edges nor a frame of motion changes them) must match in a 540×960 window and at
// 720×1280 (full screen on a display of that size, the 540×960 view scaled by 4/3).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using namespace e2e;

namespace {

// The position is in logical pixels of the 540×960 view, and rgb is packed as 0xRRGGBB, so
// 0x2EC4B6 means red 46, green 196, blue 182.
struct Probe {
  int x, y;
  unsigned rgb;
};

// The script holds bare JSON steps separated by commas, without the enclosing brackets, because
// the test adds those together with its own screenshot and quit steps. The scene name goes on the
// command line unquoted, so it must not contain spaces.
struct SceneShot {
  const char* scene;
  const char* script;  // steps before the screenshot
  std::vector<Probe> probes;
};

// The tests address these entries by index, so a new scene also needs a larger first range in the
// instantiation below, or it would not run.
const SceneShot kShots[] = {
    {"Map",
     "{\"frames\": 180}",
     {
         {90, 30, 0x1C2541},   {150, 30, 0x1C2541},  {210, 30, 0x1C2541},  {270, 30, 0x1C2541},
         {330, 30, 0x1C2541},  {390, 30, 0x1C2541},  {450, 30, 0x1C2541},  {90, 150, 0x1C2541},
         {150, 150, 0x1C2541}, {270, 150, 0x0B1026}, {390, 150, 0x0B1026}, {450, 150, 0x0B1026},
         {510, 150, 0x0B1026}, {30, 210, 0x1C2541},  {90, 210, 0x1C2541},  {150, 210, 0x1C2541},
         {210, 210, 0x1C2541}, {330, 210, 0x0B1026}, {390, 210, 0x0B1026}, {450, 210, 0x0B1026},
         {510, 210, 0x0B1026}, {90, 270, 0x0B1026},  {150, 270, 0x0B1026}, {330, 270, 0x0B1026},
         {390, 270, 0x0B1026}, {450, 270, 0x0B1026}, {510, 270, 0x0B1026}, {150, 330, 0x0B1026},
         {210, 330, 0x0B1026}, {270, 330, 0x0B1026}, {330, 330, 0x0B1026}, {450, 330, 0x1C2541},
         {510, 330, 0x1C2541}, {30, 390, 0x0B1026},  {150, 390, 0x0B1026}, {210, 390, 0x0B1026},
         {270, 390, 0x1C2541}, {330, 390, 0x1C2541}, {450, 390, 0x1C2541}, {510, 390, 0x1C2541},
         {30, 450, 0x0B1026},  {90, 450, 0x0B1026},  {150, 450, 0x0B1026}, {210, 450, 0x0B1026},
         {270, 450, 0x0B1026}, {450, 450, 0x0B1026}, {510, 450, 0x1C2541}, {30, 510, 0x0B1026},
         {90, 510, 0x0B1026},  {150, 510, 0x0B1026}, {210, 510, 0x0B1026}, {330, 510, 0x0B1026},
         {390, 510, 0x0B1026}, {450, 510, 0x0B1026}, {510, 510, 0x0B1026}, {30, 570, 0x1C2541},
         {150, 570, 0x0B1026}, {210, 570, 0x0B1026}, {330, 570, 0x0B1026}, {390, 570, 0x0B1026},
         {450, 570, 0x0B1026}, {510, 570, 0x0B1026}, {30, 630, 0x1C2541},  {90, 630, 0x1C2541},
         {330, 630, 0x1C2541}, {450, 630, 0x0B1026}, {510, 630, 0x0B1026}, {30, 690, 0x0B1026},
         {150, 690, 0x26A99D}, {330, 690, 0x0B1026}, {390, 690, 0x0B1026}, {450, 690, 0x0B1026},
         {510, 690, 0x0B1026}, {30, 750, 0x0B1026},  {210, 750, 0x0B1026}, {270, 750, 0x0B1026},
         {330, 750, 0x0B1026}, {450, 750, 0x1A7A72}, {30, 810, 0x0B1026},  {90, 810, 0x0B1026},
         {150, 810, 0x0B1026}, {270, 810, 0x1C2541}, {330, 810, 0x1C2541}, {390, 810, 0x1C2541},
         {510, 810, 0x1C2541}, {90, 870, 0x1C2541},  {150, 870, 0x1C2541}, {270, 870, 0x1C2541},
         {450, 870, 0x1C2541}, {510, 870, 0x1C2541}, {30, 930, 0x1C2541},  {90, 930, 0x1C2541},
         {450, 930, 0x1C2541},
     }},
    {"Hangar",
     "{\"frames\": 180}",
     {
         {90, 30, 0x1C2541},   {150, 30, 0x1C2541},  {210, 30, 0x1C2541},  {270, 30, 0x1C2541},
         {330, 30, 0x1C2541},  {390, 30, 0x1C2541},  {450, 30, 0x1C2541},  {90, 150, 0x0B1026},
         {450, 150, 0x0B1026}, {90, 210, 0x1C2541},  {450, 210, 0x1C2541}, {90, 330, 0x1C2541},
         {450, 330, 0x1C2541}, {150, 390, 0x131B36}, {210, 390, 0x131B36}, {270, 390, 0x1A2341},
         {330, 390, 0x1A2341}, {390, 390, 0x1A2341}, {450, 390, 0x1A2341}, {270, 450, 0x1C2541},
         {330, 450, 0x1C2541}, {150, 510, 0x1C2541}, {270, 510, 0x1C2541}, {330, 510, 0x1C2541},
         {450, 510, 0x1C2541}, {90, 630, 0x1A2341},  {150, 630, 0x1A2341}, {210, 630, 0x1A2341},
         {330, 630, 0x1A2341}, {450, 630, 0x131B36}, {90, 690, 0x1A2341},  {150, 690, 0x1A2341},
         {210, 690, 0x1A2341}, {330, 690, 0x131B36}, {390, 690, 0x131B36}, {450, 690, 0x131B36},
         {90, 750, 0x131B36},  {150, 750, 0x131B36}, {270, 750, 0x131B36}, {330, 750, 0x131B36},
         {450, 750, 0x194554}, {90, 810, 0x2EC4B6},  {150, 810, 0x2EC4B6}, {210, 810, 0x2EC4B6},
         {270, 810, 0x1A2341}, {330, 810, 0xFF9F1C}, {390, 810, 0xFF9F1C}, {450, 810, 0xFF9F1C},
         {90, 870, 0x1C2541},  {150, 870, 0x1C2541}, {270, 870, 0x1C2541}, {450, 870, 0x1C2541},
         {510, 870, 0x1C2541}, {30, 930, 0x1C2541},  {90, 930, 0x1C2541},  {450, 930, 0x1C2541},
     }},
    // Just after the level starts and the transition screen has slid out of the way: the in-level
    // buttons and the ship at its starting place.
    {"Level-1",
     "{\"wait_log\": \"REGULAR LEVEL\", \"timeout\": 30}, {\"frames\": 25}",
     {
         {22, 46, 0x2EC4B6},   {82, 46, 0x2EC4B6},   {466, 46, 0x2EC4B6},  {22, 50, 0x2EC4B6},
         {78, 50, 0x2EC4B6},   {462, 50, 0x2EC4B6},  {518, 50, 0x2EC4B6},  {78, 54, 0x2EC4B6},
         {462, 54, 0x2EC4B6},  {514, 54, 0x2EC4B6},  {34, 58, 0x2EC4B6},   {458, 58, 0x2EC4B6},
         {506, 58, 0x2EC4B6},  {26, 62, 0x2EC4B6},   {82, 62, 0x2EC4B6},   {466, 62, 0x2EC4B6},
         {22, 66, 0x2EC4B6},   {82, 66, 0x2EC4B6},   {466, 66, 0x2EC4B6},  {518, 66, 0x2EC4B6},
         {78, 70, 0x2EC4B6},   {462, 70, 0x2EC4B6},  {510, 70, 0x2EC4B6},  {34, 74, 0x2EC4B6},
         {70, 74, 0x2EC4B6},   {454, 74, 0x2EC4B6},  {474, 74, 0x2EC4B6},  {510, 74, 0x2EC4B6},
         {278, 774, 0x2EC4B6}, {278, 778, 0x2EC4B6}, {290, 794, 0x2EC4B6},
     }},
};

// The width and height are the size the saved screenshot must have, and the width also sets the
// scale applied to the probe positions.
struct Output {
  const char* screen;  // of the virtual display
  bool fullscreen;
  int width, height;
};
// Both sizes have the same shape, 720/540 = 1280/960 = 4/3, so one factor serves both axes. The
// first screen is larger than the window, which leaves room for all 960 rows. The test-name
// generator relies on index 0 being the windowed case.
const Output kOutputs[] = {{"1280x1024x24", false, 540, 960}, {"720x1280x24", true, 720, 1280}};

// The parameter pair is an index into kShots followed by an index into kOutputs.
class ScreenshotProbeTest : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ScreenshotProbeTest, ProbeColoursMatchTheTriangleDrawnInterface) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  const SceneShot& shot = kShots[std::get<0>(GetParam())];
  const Output& out = kOutputs[std::get<1>(GetParam())];
  VirtualDisplay display(out.screen);
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  TempDir data;
  const std::filesystem::path png = data.Path() / "shot.png";
  // For Map the finished script is [{"frames": 180}, {"screenshot": "shot.png"}, {"quit": 0}]. The
  // screenshot name is relative and the program runs in the temporary folder, so it has to stay
  // the same as the file name in png.
  const std::filesystem::path script = data.Write(
      "shot.json", std::string("[") + shot.script + ", {\"screenshot\": \"shot.png\"}, {\"quit\": 0}]");
  // In builds with leak checking, a leak inside the D-Bus library would otherwise give a nonzero
  // exit code and fail the run for a reason unrelated to the drawing.
  const std::filesystem::path suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
  ProgramResult r = RunIn(data.Path(), "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                                suppressions.string() + "'",
                            std::string("--scene ") + shot.scene + " --script '" + script.string() + "' --data-dir " +
                                data.Quoted() + (out.fullscreen ? " --fullscreen" : ""));
  // Checked before the image is opened, so a run that failed shows the program's output and not
  // just a missing file.
  ASSERT_EQ(r.exitCode, 0) << r.output;

  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(png, error)) << error;
  // The size has to be right before any probe is read, because the positions are scaled from the
  // expected width and would land on other pixels in an image of another size.
  ASSERT_EQ(img.Width(), out.width);
  ASSERT_EQ(img.Height(), out.height);
  const float scale = static_cast<float>(out.width) / 540.0f;
  int wrong = 0;
  for (const Probe& p : shot.probes) {
    // The top byte needs no mask because the table's colours use only 24 bits.
    const PngImage::Rgb want{static_cast<int>(p.rgb >> 16), static_cast<int>((p.rgb >> 8) & 255), static_cast<int>(p.rgb & 255)};
    // Adding a half scales the centre of the logical pixel instead of its corner. Probe (90, 30)
    // in fullscreen becomes 90.5 × 4/3 = 120.67 and 30.5 × 4/3 = 40.67, which truncate to (120,
    // 40). At scale 1 the truncation gives back (90, 30).
    const PngImage::Rgb got = img.At(static_cast<int>((static_cast<float>(p.x) + 0.5f) * scale),
                                     static_cast<int>((static_cast<float>(p.y) + 0.5f) * scale));
    // The tolerance of 8 lets slight colour differences pass. A miss does not end the loop, so one
    // run lists each wrong probe by its logical position.
    if (!got.Near(want, 8)) {
      wrong++;
      ADD_FAILURE() << shot.scene << " at (" << p.x << ", " << p.y << "): " << ToString(got) << ", was " << ToString(want);
    }
  }
  // The misses have already failed the test one by one; this adds their total.
  EXPECT_EQ(wrong, 0);
}

// Range excludes its upper end, so this gives scenes 0 to 2 with outputs 0 and 1, six tests in
// all.
INSTANTIATE_TEST_SUITE_P(Scenes, ScreenshotProbeTest, testing::Combine(testing::Range(0, 3), testing::Range(0, 2)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& i) {
                           std::string n = kShots[std::get<0>(i.param)].scene;
                           // GoogleTest does not accept a hyphen in a parameter name, so Level-1
                           // becomes Level1 and the test is called Level1_540x960. Names must
                           // still differ once the hyphens are gone.
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n + (std::get<1>(i.param) == 0 ? "_540x960" : "_720x1280");
                         });

}  // namespace
