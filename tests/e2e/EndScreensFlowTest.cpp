// The level-end screens and the pause menu through the real program: a lost Level-1 counts a death
// before the level is declared lost and restarts through "Game"; the pause menu leads back to the
// map at normal speed; and under a virtual display of their own (skipped where Xvfb is not
// installed), screenshots of a three-star win (and of the star information its info button
// opens), of the loss screen and of the pause menu, probed where their stars, rows, titles and
// buttons must be.
#include <gtest/gtest.h>

#include <algorithm>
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
using e2e::VirtualDisplay;

namespace {

// Flies Level-1 into the first wave's fire (sitting to the left loses it), restarts from the loss
// screen, then pauses the new flight and leaves for the map.
constexpr const char* kLossRestartPauseMap = R"([
  {"wait_log": "REGULAR LEVEL", "timeout": 30},
  {"key_down": "Left"}, {"wait": 0.5}, {"key_up": "Left"},
  {"wait_log": "Level lost", "timeout": 120},
  {"wait": 1.5},
  {"log": "pressing restart"},
  {"click": "Canvas/LevelLost/Screen/Panel/RestartButton"},
  {"wait_log": "REGULAR LEVEL", "timeout": 30},
  {"wait": 1},
  {"click": "Canvas/TopBar/PauseMenuBtn"},
  {"frames": 30},
  {"log": "pressing map"},
  {"click": "Canvas/PauseMenu/Panel/Window/MapButton"},
  {"wait_scene": "Map", "timeout": 10},
  {"wait": 1},
  {"log": "a second on the map"},
  {"quit": 0}
])";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string FirstErrorLine(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.find("[error]") != std::string::npos) return line;
  return {};
}

// Positions of `needles` in `text`, each searched after the one before; npos once one is missing.
std::vector<size_t> InOrder(const std::string& text, const std::vector<std::string>& needles) {
  std::vector<size_t> at;
  size_t from = 0;
  for (const std::string& n : needles) {
    const size_t i = from == std::string::npos ? std::string::npos : text.find(n, from);
    at.push_back(i);
    from = i == std::string::npos ? i : i + n.size();
  }
  return at;
}

constexpr PngImage::Rgb kCoral{0xe7, 0x1d, 0x36}, kTeal{0x2e, 0xc4, 0xb6}, kOrange{0xff, 0x9f, 0x1c},
    kCream{0xfd, 0xff, 0xfc};

// The interface canvas: 1080 x 1920 units over the whole window, (0, 0) at its centre, y up.
struct Canvas {
  const PngImage& img;
  int X(float cx) const { return static_cast<int>((cx + 540) / 1080 * static_cast<float>(img.Width())); }
  int Y(float cy) const { return static_cast<int>((960 - cy) / 1920 * static_cast<float>(img.Height())); }
  // Pixels near `c` in the canvas box of half-size (hw, hh) around (cx, cy).
  int Count(float cx, float cy, float hw, float hh, PngImage::Rgb c, int tolerance = 30) const {
    int n = 0;
    for (int y = std::max(0, Y(cy + hh)); y < std::min(img.Height(), Y(cy - hh)); ++y)
      for (int x = std::max(0, X(cx - hw)); x < std::min(img.Width(), X(cx + hw)); ++x)
        n += img.At(x, y).Near(c, tolerance);
    return n;
  }
};

ProgramResult InAWindow(const VirtualDisplay& display, const TempDir& data, const std::string& scene,
                        const std::filesystem::path& script) {
  // Game time takes the headless step, so a loaded machine shows the same moment, only later; the
  // X11 client libraries' D-Bus connection is never freed and is not the program's leak.
  const std::filesystem::path suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
  return e2e::RunIn(data.Path(),
                    "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                        suppressions.string() + "'",
                    "--scene " + scene + " --script '" + script.string() + "' --data-dir " + data.Quoted() +
                        " --fixed-dt 0.016666666666666666");
}

bool LoadShot(PngImage& img, const TempDir& data, const std::string& name) {
  std::string error;
  const bool ok = img.Load(data.Path() / name, error);
  EXPECT_TRUE(ok) << name << ": " << error;
  return ok;
}

}  // namespace

TEST(EndScreensFlowTest, ALossCountsADeathRestartsThroughGameAndThePauseMenuLeadsToTheMap) {
  TempDir data;
  const std::filesystem::path script = data.Write("loss.json", kLossRestartPauseMap);
  ProgramResult r =
      RunProgram("--headless --scene Level-1 --script '" + script.string() + "' --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;
  // The death is counted as the loss is declared, before the loss sequence ends.
  const auto loss = InOrder(r.output, {"[warning] Deaths: 1", "[info] Level lost", "pressing restart"});
  EXPECT_NE(loss.back(), std::string::npos) << r.output;
  // Restart: the old game scene goes, a new "Game" starts (its pauser initialises), then Level-1.
  const auto restart = InOrder(r.output, {"pressing restart", "[info] Late dispose", "[info] Initialize",
                                          "[info] --- REGULAR LEVEL --- :Level-1", "pressing map"});
  EXPECT_NE(restart.back(), std::string::npos) << r.output;
  // The map from the open pause menu: the game scene ends, and game time runs again on the map.
  const auto map = InOrder(r.output, {"pressing map", "[info] Late dispose", "a second on the map"});
  EXPECT_NE(map.back(), std::string::npos) << r.output;
  EXPECT_EQ(
      RunProgram("store get death-count --data-dir " + data.Quoted()).output.find('1') != std::string::npos,
      true);
}

TEST(EndScreensFlowTest, ScreenshotsOfAThreeStarWinTheLossScreenAndThePauseMenu) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";

  // The win: Level-0's autopilot wins with three stars; 4.5 s after the win every star, row and
  // count has shown.
  TempDir won;
  std::string autopilot = ReadFile("assets/autopilot/Level-0.json");
  const size_t end = autopilot.find("  {\"log\": \"autopilot: Level-0 flown\"}");
  ASSERT_NE(end, std::string::npos) << "the Level-0 autopilot no longer ends with its log line";
  autopilot = autopilot.substr(0, end) +
              "  {\"wait\": 4.5}, {\"screenshot\": \"won.png\"},\n"
              "  {\"click\": \"Canvas/LevelWon/Screen/Panel/InfoButton\"}, {\"frames\": 20},"
              " {\"screenshot\": \"info.png\"},\n"
              "  {\"quit\": 0}\n]\n";
  ProgramResult r = InAWindow(display, won, "Level-0", won.Write("won.json", autopilot));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_NE(r.output.find("Won level Level-0 with 3 stars"), std::string::npos) << r.output;
  PngImage img;
  if (LoadShot(img, won, "won.png")) {
    const Canvas c{img};
    // Three earned stars, orange, over their slots (the middle one higher and larger).
    EXPECT_GT(c.Count(-250, 350, 70, 70, kOrange), 1500) << "left star";
    EXPECT_GT(c.Count(0, 380, 80, 80, kOrange), 2000) << "middle star";
    EXPECT_GT(c.Count(250, 350, 70, 70, kOrange), 1500) << "right star";
    // The title in teal, the rows' cream captions, the bonus share and the total in orange.
    EXPECT_GT(c.Count(0, 535, 300, 40, kTeal), 800) << "title";
    EXPECT_GT(c.Count(-40, 100, 200, 120, kCream), 1500) << "row captions";
    EXPECT_GT(c.Count(300, -30, 90, 30, kOrange), 150) << "bonus share";
    EXPECT_GT(c.Count(300, -155, 110, 45, kOrange), 300) << "total";
    // The three buttons' teal plates at the bottom.
    for (float x : {-270.0f, 0.0f, 270.0f})
      EXPECT_GT(c.Count(x, -480, 100, 70, kTeal), 2500) << "button " << x;
  }
  // The info button opens the star information window over the screen: its orange title and OK.
  if (LoadShot(img, won, "info.png")) {
    const Canvas c{img};
    EXPECT_GT(c.Count(0, 360, 300, 40, kOrange), 1500) << "star information title";
    EXPECT_GT(c.Count(0, -336, 150, 40, kOrange), 3000) << "its OK button";
  }

  // The loss screen 2.5 s after the loss (the curtain has lifted), then the pause menu of the
  // restarted flight.
  TempDir lost;
  const std::string loss = R"([
    {"wait_log": "REGULAR LEVEL", "timeout": 30},
    {"key_down": "Left"}, {"wait": 0.5}, {"key_up": "Left"},
    {"wait_log": "Level lost", "timeout": 120},
    {"wait": 2.5}, {"screenshot": "lost.png"},
    {"click": "Canvas/LevelLost/Screen/Panel/RestartButton"},
    {"wait_log": "REGULAR LEVEL", "timeout": 30},
    {"wait": 1}, {"click": "Canvas/TopBar/PauseMenuBtn"}, {"frames": 5}, {"screenshot": "pause.png"},
    {"quit": 0}
  ])";
  r = InAWindow(display, lost, "Level-1", lost.Write("lost.json", loss));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  if (LoadShot(img, lost, "lost.png")) {
    const Canvas c{img};
    EXPECT_GT(c.Count(0, 500, 300, 40, kCoral), 800) << "title";
    EXPECT_GT(c.Count(0, 330, 80, 90, kCream), 2000) << "skull";
    EXPECT_GT(c.Count(0, 140, 380, 90, kCream), 800) << "loss line";
    EXPECT_GT(c.Count(300, -50, 90, 35, kCoral), 100) << "deaths counted to 1";
    for (float x : {-270.0f, 0.0f, 270.0f})
      EXPECT_GT(c.Count(x, -440, 100, 70, kTeal), 2500) << "button " << x;
  }
  if (LoadShot(img, lost, "pause.png")) {
    const Canvas c{img};
    EXPECT_GT(c.Count(0, 370, 200, 40, kTeal), 600) << "title";
    for (float y : {180.0f, 0.0f, -180.0f}) EXPECT_GT(c.Count(0, y, 280, 60, kTeal), 8000) << "button " << y;
    EXPECT_GT(c.Count(0, 0, 250, 260, kCream), 1500) << "captions and icons";
  }
}
