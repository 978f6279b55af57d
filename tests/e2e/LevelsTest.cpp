// The first levels flown start to end by their autopilot scripts through the real program, and
// what a player sees mid-level: a screenshot under a virtual display of its own (skipped where
// Xvfb is not installed) probed where the ship, an enemy and its beam must be.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using e2e::PngImage;
using e2e::ProgramResult;
using e2e::RunProgram;
using e2e::TempDir;

using e2e::RunWith;
using e2e::VirtualDisplay;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line of `output` that carries "[error]", or empty.
std::string FirstErrorLine(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.find("[error]") != std::string::npos) return line;
  return {};
}


// The view is 5.4 x 9.6 world units centred on the origin (camera size 4.8, portrait 9:16).
struct View {
  const PngImage& img;
  int X(float wx) const { return static_cast<int>((wx + 2.7f) / 5.4f * static_cast<float>(img.Width())); }
  int Y(float wy) const { return static_cast<int>((4.8f - wy) / 9.6f * static_cast<float>(img.Height())); }
  // Pixels near `c` in the world rectangle [x0, x1] x [y0, y1].
  int Count(float x0, float y0, float x1, float y1, PngImage::Rgb c, int tolerance) const {
    int n = 0;
    for (int y = std::max(0, Y(y1)); y < std::min(img.Height(), Y(y0)); ++y)
      for (int x = std::max(0, X(x0)); x < std::min(img.Width(), X(x1)); ++x) n += img.At(x, y).Near(c, tolerance);
    return n;
  }
};

constexpr PngImage::Rgb kNavy{0x0b, 0x10, 0x26}, kCoral{0xe7, 0x1d, 0x36}, kTeal{0x2e, 0xc4, 0xb6},
    kOrange{0xff, 0x9f, 0x1c};

}  // namespace

class AutopilotTest : public testing::TestWithParam<const char*> {};

TEST_P(AutopilotTest, FliesTheWholeLevelWithoutAnError) {
  const std::string level = GetParam();
  TempDir data;
  ProgramResult r = RunProgram("--headless --scene " + level + " --script assets/autopilot/" + level +
                               ".json --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;
  EXPECT_NE(r.output.find("--- REGULAR LEVEL --- :" + level), std::string::npos) << r.output;
  // The script's last line comes after the level's full duration of waves.
  EXPECT_NE(r.output.find("autopilot: " + level + " flown"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTest, testing::Values("Level-0", "Level-1"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

// Level-1 flown by its autopilot until 28.4 s: the laserer hovers at (-1.5, 3.2), its left pod is
// shot (which switched its beam off), the right pod drifts down at (0.7, 4.1) and the ship waits
// near x = -0.7 below them.
TEST(LevelsTest, MidLevelScreenshotShowsTheShipAndTheEnemiesOverTheBackdrop) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  TempDir data;
  const std::string autopilot = ReadFile("assets/autopilot/Level-1.json");
  const size_t cut = autopilot.find("\n  {\"log\": \"autopilot: t=28.4 ");
  ASSERT_NE(cut, std::string::npos) << "the Level-1 autopilot no longer has its move at 28.4 s";
  const std::filesystem::path shot = data.Path() / "mid.png";
  const std::filesystem::path script = data.Write(
      "mid.json", autopilot.substr(0, cut) + "\n  {\"screenshot\": \"mid.png\"},\n  {\"quit\": 0}\n]\n");

  // The X11 client libraries keep a D-Bus connection that they never free; sanitised builds must
  // not count it as the program's leak.
  const std::filesystem::path suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
  ProgramResult r = e2e::RunIn(data.Path(), "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                                suppressions.string() + "'",
                            "--scene Level-1 --script '" + script.string() + "' --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;

  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(shot, error)) << error;
  const View v{img};
  // The ship (teal hull) near (-0.7, -3); its timed moves leave an error of a few tenths, hence the
  // wide box.
  EXPECT_GT(v.Count(-1.4f, -3.5f, 0.2f, -2.5f, kTeal, 24), 200);
  // The laserer's coral hull around its hover point and the right pod's coral rim.
  EXPECT_GT(v.Count(-2.0f, 2.8f, -1.0f, 3.6f, kCoral, 24), 200);
  EXPECT_GT(v.Count(0.3f, 3.7f, 1.1f, 4.5f, kCoral, 24), 60);
  // The ship's shots in flight: orange bolts somewhere above it.
  EXPECT_GT(v.Count(-1.4f, -2.5f, 0.2f, 4.8f, kOrange, 24), 30);
  // The backdrop: stars and scenery are more than the bare navy of the camera.
  const int all = img.Width() * img.Height();
  EXPECT_LT(v.Count(-2.7f, -4.8f, 2.7f, 4.8f, kNavy, 6), all * 95 / 100);
}
