// The boss levels flown through the real program: each autopilot, from a fresh store, destroys its
// boss with three stars well before the clock could end the level (the run is cut 10 s before the
// level's time), and mid-fight screenshots under a virtual display of their own (skipped where
// Xvfb is not installed) are probed where the satellite's wings and glowing guns, the eye's beams,
// the drill's saw and the boss bar's lost share must be. A Level-2 whose ship falls to a mine while
// its shots are still on their way to a weakened satellite ends lost, and only lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using e2e::PngImage;
using e2e::ProgramResult;
using e2e::RunProgram;
using e2e::TempDir;
using e2e::VirtualDisplay;

namespace {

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

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
    ++n;
  return n;
}

std::map<std::string, long long> StoreInts(const TempDir& data) {
  std::map<std::string, long long> ints;
  ProgramResult r = RunProgram("store dump --data-dir " + data.Quoted());
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string key, type, value;
    if (std::getline(fields, key, '\t') && std::getline(fields, type, '\t') && std::getline(fields, value) &&
        type == "int")
      ints[key] = std::stoll(value);
  }
  return ints;
}

// The level's time in whole seconds, from its level file.
int Duration(const std::string& level) {
  std::smatch m;
  const std::string text = ReadFile("assets/levels/" + level + ".level.json");
  return std::regex_search(text, m, std::regex(R"("duration"\s*:\s*(\d+))")) ? std::stoi(m[1]) : -1;
}

struct BossCase {
  const char* level;
  int index;
};

class BossAutopilotTest : public testing::TestWithParam<BossCase> {};

TEST_P(BossAutopilotTest, DestroysTheBossWithThreeStarsBeforeTheClockCould) {
  const BossCase c = GetParam();
  const std::string level = c.level;
  const int duration = Duration(level);
  ASSERT_GT(duration, 10);
  TempDir data;
  // Headless frames are 1/60 s: the run stops 10 s before the level could be won by survival.
  ProgramResult r =
      RunProgram("--headless --log-level debug --scene " + level + " --script assets/autopilot/" + level +
                 ".json --data-dir " + data.Quoted() + " --frames " + std::to_string((duration - 10) * 60));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;
  EXPECT_EQ(Count(r.output, "Won level " + level + " with 3 stars"), 1) << r.output;
  EXPECT_EQ(Count(r.output, "Level lost"), 0) << r.output;
  EXPECT_EQ(Count(r.output, "Cargo data controller") + Count(r.output, "LOSING CARGO"), 0)
      << "no passenger lost";
  auto store = StoreInts(data);
  EXPECT_EQ(store["level-stars-" + std::to_string(c.index)], 3);
  EXPECT_EQ(store["highest-level"], c.index + 1);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossAutopilotTest,
                         testing::Values(BossCase{"Level-2", 2}, BossCase{"Level-6", 6},
                                         BossCase{"Level-10", 10}),
                         [](const testing::TestParamInfo<BossCase>& i) {
                           std::string n = i.param.level;
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

// The view is 5.4 x 9.6 world units centred on the origin (camera size 4.8, portrait 9:16).
struct View {
  const PngImage& img;
  int X(float wx) const { return static_cast<int>((wx + 2.7f) / 5.4f * static_cast<float>(img.Width())); }
  int Y(float wy) const { return static_cast<int>((4.8f - wy) / 9.6f * static_cast<float>(img.Height())); }
  int Count(float x0, float y0, float x1, float y1, PngImage::Rgb c, int tolerance) const {
    int n = 0;
    for (int y = std::max(0, Y(y1)); y < std::min(img.Height(), Y(y0)); ++y)
      for (int x = std::max(0, X(x0)); x < std::min(img.Width(), X(x1)); ++x)
        n += img.At(x, y).Near(c, tolerance);
    return n;
  }
  // Pixels in the world rectangle for which `pred` holds.
  template <class Pred>
  int CountIf(float x0, float y0, float x1, float y1, Pred pred) const {
    int n = 0;
    for (int y = std::max(0, Y(y1)); y < std::min(img.Height(), Y(y0)); ++y)
      for (int x = std::max(0, X(x0)); x < std::min(img.Width(), X(x1)); ++x) n += pred(img.At(x, y));
    return n;
  }
  // Pixels near `c` in a rectangle of the 1080 x 1920 interface (x from the left, y from the top).
  int CountUi(int x0, int y0, int x1, int y1, PngImage::Rgb c, int tolerance) const {
    const float s = static_cast<float>(img.Width()) / 1080.0f;
    int n = 0;
    for (int y = static_cast<int>(y0 * s); y < std::min(img.Height(), static_cast<int>(y1 * s)); ++y)
      for (int x = static_cast<int>(x0 * s); x < std::min(img.Width(), static_cast<int>(x1 * s)); ++x)
        n += img.At(x, y).Near(c, tolerance);
    return n;
  }
};

constexpr PngImage::Rgb kCoral{0xe7, 0x1d, 0x36}, kOrange{0xff, 0x9f, 0x1c}, kCream{0xfd, 0xff, 0xfc};

// A screenshot `seconds` into the boss wave with the ship holding still at the centre, in a window
// on a private virtual display, at the headless frame time.
bool Shot(const VirtualDisplay& display, const TempDir& data, const std::string& level,
          const std::string& wave, float seconds, PngImage& img, std::string& output) {
  const std::filesystem::path suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
  const std::filesystem::path script =
      data.Write("shot.json", "[{\"wait_wave\": \"" + wave +
                                  "\", \"timeout\": 30}, {\"wait\": " + std::to_string(seconds) +
                                  "}, {\"screenshot\": \"shot.png\"}, {\"quit\": 0}]");
  ProgramResult r =
      e2e::RunIn(data.Path(),
                 "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                     suppressions.string() + "'",
                 "--scene " + level + " --script '" + script.string() + "' --data-dir " + data.Quoted() +
                     " --fixed-dt 0.016666666666666666");
  output = r.output;
  std::string error;
  return r.exitCode == 0 && img.Load(data.Path() / "shot.png", error);
}

// The boss bar's mask spans x 214 to 934, y 280 to 320 of the interface; a boss that has lost part
// of its health shows the trough at the bar's right end instead of the coral fill.
void ExpectBarBelowFull(const View& v) {
  EXPECT_GT(v.CountUi(230, 284, 900, 316, kCoral, 30), 2000) << "the bar is shown";
  EXPECT_LT(v.CountUi(915, 286, 932, 314, kCoral, 30), 40) << "its right end has emptied";
}

// The game's assets copied into `dir` with each (file, from, to) text replaced once.
std::filesystem::path CopyAssetsEdited(const TempDir& dir,
                                       const std::vector<std::array<std::string, 3>>& edits) {
  namespace fs = std::filesystem;
  const fs::path assets = dir.Path() / "assets";
  fs::copy(fs::path(NF_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  for (const auto& [file, from, to] : edits) {
    std::string text = ReadFile((assets / file).string());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << file << " no longer holds " << from;
    if (at == std::string::npos) continue;
    text.replace(at, from.size(), to);
    std::ofstream(assets / file, std::ios::trunc) << text;
  }
  return assets;
}

}  // namespace

// The ship has one hit point and a mine slides into it 1.3 s in, while its shots fly up at a
// satellite of three points gliding into reach: the ship falls first, the shots in flight destroy
// the boss after, and the level is lost, not won.
TEST(BossLevelLossTest, AShipLostBeforeItsShotsKillTheBossLosesTheLevelOnly) {
  TempDir dir;
  const std::filesystem::path assets = CopyAssetsEdited(
      dir,
      {{"settings/GameSettings.json", "\"defaultHealth\": 3,", "\"defaultHealth\": 1,"},
       {"levels/Level-2.level.json", "\"prefab\": \"Bosses/Satellite\", \"at\": [0, 0]}",
        "\"prefab\": \"Bosses/Satellite\", \"at\": [0, 0], \"set\": {\"Body#Boss\": {\"hp\": 1}, "
        "\"Body/LeftWing#BossPart\": {\"hp\": 1}, \"Body/RightWing#BossPart\": {\"hp\": 1}}}"},
       {"levels/Level-2.level.json", "    {\"at\": 12, \"name\": \"Escorts\"",
        "    {\"at\": 1, \"name\": \"Mine\", \"spawns\": [{\"id\": \"mine\", \"prefab\": \"Enemies/Mine\", "
        "\"at\": [0.95, -3.2], \"set\": {\"MoveY\": {\"speedX\": -1.2, \"speedY\": 0}}}]},\n"
        "    {\"at\": 12, \"name\": \"Escorts\""}});
  const std::string args = " --scene Level-2 --assets '" + assets.string() + "'";
  const std::filesystem::path script =
      dir.Write("loss.json", R"([{"wait_log": "Level lost", "timeout": 20}, {"wait": 3}, {"quit": 0}])");
  ProgramResult r =
      RunProgram("--headless --script '" + script.string() + "'" + args + " --data-dir " + dir.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;
  EXPECT_EQ(Count(r.output, "Level lost"), 1) << r.output;
  EXPECT_EQ(Count(r.output, "Won level"), 0) << "the boss's destruction came after the loss\n" << r.output;
  auto store = StoreInts(dir);
  EXPECT_EQ(store.count("level-stars-2"), 0u) << "no stars saved";
  EXPECT_EQ(store["highest-level"], 0) << "nothing unlocked";

  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  // Half a second after the loss: the boss is gone, its coins scattered where it fell. The loss
  // dims the view, so colours are told apart by hue: the coins' orange has green in it, the
  // satellite's coral has next to none.
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  const std::filesystem::path suppressions = dir.Write("lsan.supp", "leak:libdbus-1.so\n");
  const std::filesystem::path shot = dir.Write(
      "shot.json",
      R"([{"wait_log": "Level lost", "timeout": 20}, {"wait": 0.5}, {"screenshot": "after.png"}, {"quit": 0}])");
  ProgramResult w =
      e2e::RunIn(dir.Path(),
                 "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                     suppressions.string() + "'",
                 "--script '" + shot.string() + "' --fixed-dt 0.016666666666666666" + args + " --data-dir '" +
                     (dir.Path() / "window").string() + "'");
  ASSERT_EQ(w.exitCode, 0) << w.output;
  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(dir.Path() / "after.png", error)) << error;
  const View v{img};
  const auto orange = [](PngImage::Rgb c) {
    return c.r > 70 && c.r > c.b + 50 && c.g > c.r / 3 && c.g < c.r;
  };
  const auto coral = [](PngImage::Rgb c) { return c.r > 70 && c.g < c.r / 5 && c.b < c.r / 3; };
  EXPECT_GT(v.CountIf(-2.0f, 2.0f, 2.0f, 4.6f, orange), 300) << "the boss's coins";
  EXPECT_LT(v.CountIf(-2.0f, 2.8f, 2.0f, 4.0f, coral), 100) << "no satellite left";
}

TEST(BossScreenshotTest, MidFightTheBossesShowTheirAttacksAndTheBarHasDropped) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  std::string out;
  {
    // 9.6 s in: the left wing out (the right one back at the core), the right and centre guns
    // firing and glowing.
    TempDir data;
    PngImage img;
    ASSERT_TRUE(Shot(display, data, "Level-2", "Satellite", 9.6f, img, out)) << out;
    EXPECT_EQ(FirstErrorLine(out), "") << out;
    const View v{img};
    EXPECT_GT(v.Count(-2.6f, 2.1f, -1.3f, 2.8f, kCoral, 30), 400) << "the left wing, out on its rail";
    EXPECT_GT(v.Count(-0.6f, 1.3f, 1.6f, 2.2f, kOrange, 40), 150) << "the heat glows of the firing guns";
    ExpectBarBelowFull(v);
  }
  {
    // 11.5 s in: the eye at the right anchor, all four beams burning, aimed low to the right.
    TempDir data;
    PngImage img;
    ASSERT_TRUE(Shot(display, data, "Level-6", "Eye", 11.5f, img, out)) << out;
    EXPECT_EQ(FirstErrorLine(out), "") << out;
    const View v{img};
    EXPECT_GT(v.Count(0.4f, -2.0f, 2.7f, 1.0f, kCream, 30), 250) << "the beams' cream cores below the eyes";
    EXPECT_LT(v.Count(-2.7f, -2.0f, -0.8f, 1.0f, kCream, 30), 120) << "the lane on the left stays clear";
    ExpectBarBelowFull(v);
  }
  {
    // 7.2 s in: the saw flying down the right arm's lane from the drill at the centre.
    TempDir data;
    PngImage img;
    ASSERT_TRUE(Shot(display, data, "Level-10", "Drill", 7.2f, img, out)) << out;
    EXPECT_EQ(FirstErrorLine(out), "") << out;
    const View v{img};
    EXPECT_GT(v.Count(0.4f, -3.0f, 1.6f, 0.2f, kCoral, 30) + v.Count(0.4f, -3.0f, 1.6f, 0.2f, kCream, 30),
              150)
        << "the saw in flight";
    ExpectBarBelowFull(v);
  }
}
