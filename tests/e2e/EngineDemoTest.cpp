// The engine demo scene through the real program: a window under a virtual display of its own
// (skipped where Xvfb is not installed), the pixels of a screenshot, the sound written by SDL's
// disk audio driver, and a run without a SoundFont.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using e2e::PngImage;
using e2e::ProgramResult;
using e2e::TempDir;

using e2e::RunWith;
using e2e::VirtualDisplay;

namespace {


// A real X11 window on that display, whatever video driver the test itself was started with.
// SDL's X11 video loads the system's D-Bus library, which keeps one buffer for the life of the
// process; in sanitizer builds LeakSanitizer is told about that library (and only that one).
std::string WindowEnv(const VirtualDisplay& d, const TempDir& dir) {
  const auto suppressions = dir.Write("lsan.supp", "leak:libdbus-1.so\n");
  return "DISPLAY=" + d.Display() + " SDL_VIDEODRIVER=x11 LSAN_OPTIONS=suppressions='" + suppressions.string() + "'";
}

#define REQUIRE_DISPLAY(d)                                                             \
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)"; \
  VirtualDisplay d;                                                                    \
  ASSERT_FALSE(d.Display().empty()) << "Xvfb did not start"

constexpr PngImage::Rgb kNavy{0x0b, 0x10, 0x26}, kCoral{0xe7, 0x1d, 0x36}, kTeal{0x2e, 0xc4, 0xb6},
    kOrange{0xff, 0x9f, 0x1c}, kPanel{0x1c, 0x25, 0x41};

// Pixels of a rectangle near a colour.
int CountNear(const PngImage& img, int x0, int y0, int x1, int y1, PngImage::Rgb c, int tolerance) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += img.At(x, y).Near(c, tolerance);
  return n;
}

TEST(EngineDemoTest, AWindowedRunDrawsEveryPartOfTheDemo) {
  REQUIRE_DISPLAY(display);
  TempDir dir;
  const auto shot = dir.Path() / "demo.png";
  const auto script = dir.Write("shot.json", R"([{"wait": 1.0}, {"screenshot": "demo.png"}, {"quit": 0}])");
  ProgramResult r = e2e::RunIn(dir.Path(), WindowEnv(display, dir) + " SDL_AUDIODRIVER=dummy",
                               "--scene EngineDemo --script '" + script.string() + "' --data-dir " + dir.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(shot, error)) << error;
  ASSERT_EQ(img.Width(), 540);
  ASSERT_EQ(img.Height(), 960);
  EXPECT_EQ(img.At(175, 250), kCoral) << "the enemy sprite's hull at world (-0.95, 2.25)";
  EXPECT_EQ(img.At(150, 760), kTeal) << "the button's face";
  EXPECT_EQ(img.At(60, 900), kPanel) << "the interface panel";
  // The title is coloured by markup: teal and orange glyphs over the background.
  EXPECT_GT(CountNear(img, 20, 25, 270, 70, kTeal, 24), 400) << "\"Nebula Ferry\" in teal";
  EXPECT_GT(CountNear(img, 400, 25, 520, 70, kOrange, 24), 200) << "\"demo\" in orange";
  EXPECT_GT(CountNear(img, 180, 725, 360, 775, kNavy, 16), 300) << "the button's dark label";
  // Elsewhere the camera's background, with only a few scrolling stars on it.
  const int background = CountNear(img, 20, 300, 100, 380, kNavy, 0);
  EXPECT_GT(background, 80 * 80 * 9 / 10) << "background pixels in an empty corner of space";
  // The drop shadow of the enemy: darker than the background, down and right of its hull.
  PngImage::Rgb shade = img.At(205, 262);
  EXPECT_LT(shade.r + shade.g + shade.b, kNavy.r + kNavy.g + kNavy.b) << ToString(shade);
}

// Interleaved float32 stereo as the disk driver writes it; RMS of 0.1 s windows, left and right
// together.
std::vector<double> WindowRms(const std::filesystem::path& file, double& overall) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> s;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
  const size_t window = 4410 * 2;
  std::vector<double> out;
  double total = 0;
  for (size_t i = 0; i + window <= s.size(); i += window) {
    double sum = 0;
    for (size_t k = i; k < i + window; ++k) sum += double(s[k]) * s[k];
    total += sum;
    out.push_back(std::sqrt(sum / window));
  }
  overall = s.empty() ? 0 : std::sqrt(total / double(out.size() * window));
  return out;
}

TEST(EngineDemoTest, TheTuneAndTheClickSoundReachTheAudioDevice) {
  REQUIRE_DISPLAY(display);
  TempDir dir;
  const auto raw = dir.Path() / "out.raw";
  const auto script = dir.Write("listen.json", R"js([
    {"wait_log": "Music: playing demo", "timeout": 60},
    {"wait": 2.5},
    {"click": "Canvas/Panel/Play Sound"},
    {"wait_log": "Demo: button Play Sound clicked (1)"},
    {"wait": 0.5},
    {"quit": 0}])js");
  ProgramResult r = RunWith(WindowEnv(display, dir) + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "'",
                            "--scene EngineDemo --script '" + script.string() + "' --data-dir " + dir.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("driver 'disk'"), std::string::npos) << r.output;
  double overall = 0;
  std::vector<double> windows = WindowRms(raw, overall);
  ASSERT_GT(windows.size(), 25u) << "at least 2.5 s of sound were written";
  EXPECT_GT(overall, 0.01) << "the whole recording is clearly audible";
  EXPECT_LT(overall, 0.7) << "and not clipping throughout";
  // The tune sounds without a break for seconds; the short effects (a click, the sensor's coin
  // every second and a half) never fill two seconds on their own.
  size_t run = 0, longest = 0;
  for (double w : windows) {
    run = w > 0.003 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_GE(longest, 20u) << "two seconds of continuous music";
}

TEST(EngineDemoTest, WithoutASoundFontTheDemoSaysWhatToInstallAndPlaysOn) {
  TempDir dir;
  const auto script = dir.Write("play.json", R"js([
    {"wait_log": "Demo: Crate entered Sensor (1)"},
    {"click": "Canvas/Panel/Play Sound"},
    {"wait_log": "Demo: button Play Sound clicked (1)"},
    {"wait": 0.5},
    {"quit": 0}])js");
  ProgramResult r = RunWith("NF_SOUNDFONT=" + (dir.Path() / "missing.sf2").string() + " SDL_AUDIODRIVER=dummy",
                            "--headless --scene EngineDemo --script '" + script.string() + "' --data-dir " + dir.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("install the Debian package timgm6mb-soundfont"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Music: demo will not play"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Music: playing"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

}  // namespace
