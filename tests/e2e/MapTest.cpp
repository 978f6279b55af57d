// The level map through the real program: Play opens it, a pointer-down on the first point starts
// Level-0, a locked point does nothing, the ship's saved target follows the formula, and windowed
// screenshots (a fresh save; the campaign done with three of five rainbows) show the map's parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using namespace e2e;

namespace {

// The route in Map.json: the first point at distanceOffset 1.983 along a path of 23.50, the ship
// stopping 0.9 short of the next point.
constexpr float kDistanceOffset = 1.983f;
// A longer or shorter path moves every later ship target, because the points after the first share
// what is left past kDistanceOffset: 23.50 - 1.983 = 21.517.
constexpr float kPathLength = 23.50f;
constexpr float kStoppingDistance = 0.9f;
constexpr int kLevels = 11;

// Writes one save entry by running the program's own store command before the test starts the
// game. Key, type and value go into the command line unquoted, so none may contain spaces. A
// failed ASSERT here returns from this helper only.
void Set(const TempDir& data, const std::string& key, const std::string& type, const std::string& value) {
  ASSERT_EQ(
      RunProgram("store set " + key + " " + type + " " + value + " --data-dir " + data.Quoted()).exitCode, 0);
}

// Reads a saved float back from the text dump, whose lines hold key, type and value separated by
// tabs. The key is pasted into the regex as it stands, so it must hold no special characters. A
// missing entry gives -1, far enough from the expected distances to fail the comparison.
float StoredFloat(const TempDir& data, const std::string& key) {
  const std::string dump = RunProgram("store dump --data-dir " + data.Quoted()).output;
  std::smatch m;
  if (!std::regex_search(dump, m, std::regex(key + "\tfloat\t([-0-9.e]+)"))) return -1;
  return std::strtof(m[1].str().c_str(), nullptr);
}

}  // namespace

// The press is given in world coordinates and held for two frames, so the test covers real
// hit-testing on the point and not a click by object path.
TEST(MapTest, PlayOpensTheMapWhereAPointerDownOnTheFirstPointStartsLevel0) {
  TempDir data;
  Set(data, "game-first-time", "int", "1");
  // The first point stands at the route's second anchor (-1.05, -2.2) while the map rests at 0.
  const std::string script = data.Write("walk.json", R"([
    {"wait_log": "Splash screen initialized", "timeout": 20},
    {"click": "Canvas/PlayButton"},
    {"wait_scene": "Map", "timeout": 20},
    {"frames": 30},
    {"pointer_down": [-1.05, -2.2], "world": true},
    {"frames": 2},
    {"pointer_up": [-1.05, -2.2], "world": true},
    {"wait_log": "--- REGULAR LEVEL --- :", "timeout": 20},
    {"wait_scene": "Level-0", "timeout": 5},
    {"quit": 0}
  ])")
                                 .string();
  auto r = RunProgram("--headless --script " + script + " --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The newline in the searched text pins the whole level name, so a longer name that begins with
  // Level-0 would not match.
  EXPECT_NE(r.output.find("--- REGULAR LEVEL --- :Level-0\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  // U = 0: just before the first point, saved as soon as the map opened.
  EXPECT_NEAR(StoredFloat(data, "map-ship-distance"), kDistanceOffset - kStoppingDistance, 1e-3f);
}

// With index 1 unlocked, Level-5 is still locked. After the click the script lets 60 frames pass
// before checking the scene, so a delayed level start would show too.
TEST(MapTest, ALockedPointDoesNothingAndTheShipsTargetFollowsTheUnlockedIndex) {
  TempDir data;
  Set(data, "highest-level", "int", "1");
  const std::string script = data.Write("locked.json", R"([
    {"wait_scene": "Map", "timeout": 20},
    {"click": "Map/Levels/Level-5"},
    {"frames": 60},
    {"wait_scene": "Map", "timeout": 1},
    {"log": "still on the map"},
    {"quit": 0}
  ])")
                                 .string();
  auto r = RunProgram("--headless --scene Map --script " + script + " --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("still on the map"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("REGULAR LEVEL"), std::string::npos) << "a locked point starts nothing\n"
                                                               << r.output;
  // The 11 levels divide the route after the first point evenly: 21.517 / 11 is about 1.956 per
  // step.
  const float spacing = (kPathLength - kDistanceOffset) / kLevels;
  // For unlocked index 1 the target is 1.983 + 1.956 - 0.9, about 3.039. The tolerance of 0.03 is
  // far below one step, so a target one point off fails.
  EXPECT_NEAR(StoredFloat(data, "map-ship-distance"), kDistanceOffset + spacing * 1 - kStoppingDistance,
              0.03f);
}

// One pixel to check in the screenshot: its position, the expected colour as 0xRRGGBB, and the
// words a failure prints.
struct Probe {
  int x, y;
  unsigned rgb;
  const char* what;
};

TEST(MapTest, ScreenshotsOfAFreshMapAndOfTheFinishedCampaignShowTheirParts) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  // Each entry pairs a save state with the pixels it must produce: unlocked becomes highest-level,
  // and each number in rainbows becomes part of a rainbow-in-level key.
  const struct {
    const char* name;
    int unlocked;
    std::vector<int> rainbows;
    std::vector<Probe> probes;
  } shots[] = {
      {"fresh",
       0,
       {},
       {{160, 690, 0x26A99D, "the first point's disc"},
        {81, 681, 0xFDFFFC, "its number plate"},
        {91, 766, 0xFF9F1C, "its contract's coin"},
        {289, 553, 0xFDFFFC, "the second point's padlock"},
        {391, 385, 0x561228, "the first boss point, dimmed under its lock"},
        {195, 772, 0x2EC4B6, "the ship, arrived before the first point"}}},
      {"campaign done, 3 of 5 rainbows",
       11,
       {1, 3, 5},
       {{289, 136, 0xFDFFFC, "the unicorn's head"},
        {265, 138, 0x2EC4B6, "its mane"},
        {270, 227, 0xFDFFFC, "the rainbow count"},
        {225, 227, 0xE71D36, "the count's rainbow"},
        {400, 380, 0xC7172E, "the last boss point"},
        {362, 307, 0xFF9F1C, "its stars"},
        {330, 472, 0xE71D36, "the rainbow still to find in level 10"},
        {328, 773, 0xE71D36, "and in level 8"},
        {157, 670, 0x26A99D, "the ninth point"}}},
  };
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.name);
    // Each shot gets its own display and data directory, so no progress carries over from the one
    // before.
    VirtualDisplay display("1280x1024x24");
    ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
    TempDir data;
    Set(data, "highest-level", "int", std::to_string(shot.unlocked));
    if (shot.unlocked > 0)
      for (int i = 0; i < kLevels; ++i) Set(data, "level-stars-" + std::to_string(i), "int", "3");
    for (int i : shot.rainbows) Set(data, "rainbow-in-level-" + std::to_string(i), "int", "1");
    // 120 frames at the fixed step of 0.016666 make about two seconds of game time, the same on a
    // slow machine, before the picture is taken.
    const auto script =
        data.Write("shot.json", R"([{"frames": 120}, {"screenshot": "map.png"}, {"quit": 0}])");
    // In a build with LeakSanitizer, leaks reported inside libdbus would turn the exit code
    // non-zero and fail the check below.
    const auto suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
    // The program runs inside the data directory because the script names map.png by a relative
    // path, and the test loads it from there.
    ProgramResult r = RunIn(
        data.Path(),
        "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
            suppressions.string() + "'",
        "--scene Map --fixed-dt 0.016666 --script '" + script.string() + "' --data-dir " + data.Quoted());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PngImage img;
    std::string error;
    ASSERT_TRUE(img.Load(data.Path() / "map.png", error)) << error;
    // Probe coordinates are plain pixel positions, so they mean something only at this width.
    ASSERT_EQ(img.Width(), 540);
    for (const Probe& p : shot.probes) {
      // Splits the packed colour into channels: 0xFF9F1C becomes 255, 159, 28.
      const PngImage::Rgb want{static_cast<int>(p.rgb >> 16), static_cast<int>((p.rgb >> 8) & 255),
                               static_cast<int>(p.rgb & 255)};
      const PngImage::Rgb got = img.At(p.x, p.y);
      EXPECT_TRUE(got.Near(want, 8)) << p.what << " at (" << p.x << ", " << p.y << "): " << ToString(got);
    }
  }
}
