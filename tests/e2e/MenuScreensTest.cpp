// The hangar and the statistics screen in the real program: a purchase made by a play script, the
// bar walking to the map and on to the statistics, the whole way there from a won first level
// (Play, the map's first point, the level's autopilot, the win screen's hangar button), the reset
// question, and screenshots (a virtual display, fixed frame time) whose probe pixels show what the
// saved progress says: bought level points, the lit generators, badges only where the balance buys
// something, the lit bar button, the row colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using namespace e2e;

namespace {

// All progress these tests prepare is stored as int, so the type is fixed here. A failed ASSERT
// leaves this helper only, not the calling test.
void Set(const TempDir& data, const std::string& key, int value) {
  ProgramResult r =
      RunProgram("store set " + key + " int " + std::to_string(value) + " --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// Returns the saved entries as tab-separated key, type and value lines. Tests call it after the
// game has exited, so it shows what was really written and not just what was logged.
std::string Dump(const TempDir& data) { return RunProgram("store dump --data-dir " + data.Quoted()).output; }

// The balance covers exactly one purchase. The script waits for the log to show 0 coins before it
// clicks buy again, so the second click meets an empty balance, and the saved level afterwards
// tells whether it was refused.
TEST(MenuScreensTest, ABuyInTheHangarPaysThenTheBarWalksToTheMapAndTheStatistics) {
  TempDir data;
  Set(data, "coins", 60);  // the first fire-rate level's price in the game settings
  const std::filesystem::path script = data.Write("buy.json", R"([
    {"wait_scene": "Hangar", "timeout": 10},
    {"click": "Canvas/Upgrades/Kinds/FireRate"},
    {"click": "Canvas/BuyButton"},
    {"wait_log": "Current coins: 0", "timeout": 2},
    {"click": "Canvas/BuyButton"},
    {"frames": 2},
    {"click": "Canvas/BottomBar/MapButton"},
    {"wait_scene": "Map", "timeout": 10},
    {"click": "Canvas/BottomBar/StatisticsButton"},
    {"wait_scene": "Statistics", "timeout": 10},
    {"click": "Canvas/BottomBar/MapButton"},
    {"wait_scene": "Map", "timeout": 10},
    {"frames": 2},
    {"click": "Canvas/TopBar"},
    {"wait_scene": "Statistics", "timeout": 10},
    {"log": "the map's top bar opened the statistics"},
    {"quit": 0}
  ])");
  ProgramResult r =
      RunProgram("--headless --scene Hangar --script '" + script.string() + "' --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the map's top bar opened the statistics"), std::string::npos) << r.output;
  const std::string dump = Dump(data);
  // The fire-rate level is stored under the key Weapon. The tab and newline around the value make
  // this an exact match, so 1 cannot be mistaken for 10 or 12.
  EXPECT_NE(dump.find("Weapon\tint\t1\n"), std::string::npos)
      << "the second buy, with 0 coins, bought nothing\n"
      << dump;
  EXPECT_NE(dump.find("coins\tint\t0\n"), std::string::npos) << dump;
}

// The steps of a level's autopilot (assets/autopilot/NAME.json) without its closing quit, to be
// spliced into a longer walk.
std::string AutopilotSteps(const std::string& level) {
  // NF_SOURCE_DIR has to be defined by the build; it leads to the source tree, so the walk plays
  // the same autopilot steps that are kept with the assets.
  std::ifstream in(std::filesystem::path(NF_SOURCE_DIR) / "assets/autopilot" / (level + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  // Comments go first, since a bracket inside one would mislead the searches below. The pattern
  // cuts from any double slash to the line's end, even within a quoted string, so the steps must
  // not contain one.
  std::string steps = std::regex_replace(text.str(), std::regex("//[^\n]*"), "");
  // Taking the first opening and the last closing bracket strips only the outer array; arrays
  // inside a step, such as pointer coordinates, stay whole.
  steps = steps.substr(steps.find('[') + 1);
  steps = steps.substr(0, steps.rfind(']'));
  // Left in place, the quit would end the program before the win screen is reached. The comma
  // before it goes too, so the result ends in a complete step and the caller adds its own
  // separator. The pattern expects exactly this spelling and spacing of the quit step.
  steps = std::regex_replace(steps, std::regex(",\\s*\\{\"quit\": 0\\}\\s*$"), "");
  return steps;
}

// Collects, in log order, each balance printed from the given offset on, so a caller can look at
// one stretch of the run. The offset must not lie past the end of the output.
std::vector<int> Balances(const std::string& output, size_t from) {
  std::vector<int> balances;
  // The regex needs a name of its own: the iterator keeps a pointer to it, so it has to live as
  // long as the loop.
  const std::regex line("Current coins: (-?[0-9]+)");
  for (auto it = std::sregex_iterator(output.begin() + static_cast<long>(from), output.end(), line);
       it != std::sregex_iterator(); ++it)
    balances.push_back(std::stoi((*it)[1]));
  return balances;
}

// The level's payout is not fixed in the test. It is read from the log, then used to check the
// purchase and the save, so the autopilot may earn a different sum without breaking anything here.
TEST(MenuScreensTest, FromTheWinScreenToTheHangarABuyAndTheBarToTheMapAndTheStatistics) {
  TempDir data;
  Set(data, "game-first-time", 1);
  Set(data, "coins", 60);  // the first fire-rate level's price
  // The script is joined from three pieces: the walk to the level, the autopilot's steps, and the
  // walk after the win. The first piece ends with a comma and the last begins with one, which
  // keeps the array valid around the spliced steps.
  const std::filesystem::path script = data.Write("walk.json", "[" + std::string(R"(
    {"wait_log": "Splash screen initialized", "timeout": 20},
    {"click": "Canvas/PlayButton"},
    {"wait_scene": "Map", "timeout": 20},
    {"frames": 2},
    {"click": "Map/Levels/Level-0"},)") + AutopilotSteps("Level-0") +
                                                                   R"(,
    {"wait": 6},
    {"click": "Canvas/LevelWon/Screen/Panel/HangarButton"},
    {"wait_scene": "Hangar", "timeout": 20},
    {"frames": 2},
    {"log": "in the hangar"},
    {"click": "Canvas/BuyButton"},
    {"wait_log": "Current coins:", "timeout": 2},
    {"click": "Canvas/BottomBar/MapButton"},
    {"wait_scene": "Map", "timeout": 20},
    {"frames": 2},
    {"click": "Canvas/BottomBar/StatisticsButton"},
    {"wait_scene": "Statistics", "timeout": 20},
    {"quit": 0}
  ])");
  ProgramResult r = RunProgram("--headless --script '" + script.string() + "' --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("--- REGULAR LEVEL --- :"), std::string::npos) << r.output;
  const size_t won = r.output.find("Won level");
  ASSERT_NE(won, std::string::npos) << r.output;
  // Searching from the win onwards proves the order too: the hangar marker must come after the
  // level was won.
  const size_t hangar = r.output.find("in the hangar", won);
  ASSERT_NE(hangar, std::string::npos) << r.output;
  // The marker splits the log in two: balances before it come from the level, those after it from
  // the hangar purchase.
  const std::vector<int> paid = Balances(r.output.substr(0, hangar), 0), bought = Balances(r.output, hangar);
  ASSERT_FALSE(paid.empty()) << "the win pays (before it is logged as won)";
  // Exactly one balance may follow the marker. None would mean that the purchase did not happen,
  // and a second one that coins changed again on the way to the statistics.
  ASSERT_EQ(bought.size(), 1u) << r.output;
  // If the level left 85, the payout is 25; buying for 60 then leaves 25 again. Starting with
  // exactly the price is what makes the balance after the purchase equal the payout.
  const int payout = paid.back() - 60;  // the balance the level left, less the 60 there were before
  EXPECT_GT(payout, 0);
  EXPECT_EQ(bought[0], payout) << "the buy spends exactly the fire-rate price";

  const std::string dump = Dump(data);
  EXPECT_NE(dump.find("Weapon\tint\t1\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("coins\tint\t" + std::to_string(payout) + "\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("coins-per-level0\tint\t" + std::to_string(payout) + "\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("highest-level\tint\t1\n"), std::string::npos) << dump;
  // A regex is used because the number of stars depends on how the autopilot's run went; only the
  // range 1 to 3 is fixed.
  EXPECT_TRUE(std::regex_search(dump, std::regex("level-stars-0\tint\t[123]\n"))) << dump;
}

// Answers the question with no first and with yes second in a single run. The refund expected from
// the yes is the 100 coins held plus 60 + 120 for the two levels, 280 in all.
TEST(MenuScreensTest, ResetAsksAndOnlyYesRefunds) {
  TempDir data;
  Set(data, "coins", 100);
  Set(data, "Weapon", 2);  // bought for 60 + 120
  const std::filesystem::path script = data.Write("reset.json", R"([
    {"wait_scene": "Hangar", "timeout": 10},
    {"click": "Canvas/ResetButton"},
    {"frames": 3},
    {"click": "AppRoot/Prompts/YesNoPrompt/Prompt/Window/NoButton"},
    {"frames": 3},
    {"log": "answered no"},
    {"click": "Canvas/ResetButton"},
    {"frames": 3},
    {"click": "AppRoot/Prompts/YesNoPrompt/Prompt/Window/YesButton"},
    {"wait_log": "Current coins: 280", "timeout": 2},
    {"quit": 0}
  ])");
  ProgramResult r =
      RunProgram("--headless --scene Hangar --script '" + script.string() + "' --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const size_t no = r.output.find("answered no");
  ASSERT_NE(no, std::string::npos) << r.output;
  // Searching backwards from the marker covers the whole log before it. The marker is written
  // three frames after the no, so a refund caused by that answer would already be in this part.
  EXPECT_EQ(r.output.rfind("Current coins:", no), std::string::npos) << "no refund before the yes\n"
                                                                     << r.output;
  const std::string dump = Dump(data);
  EXPECT_NE(dump.find("Weapon\tint\t0\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("coins\tint\t280\n"), std::string::npos) << dump;
}

struct Probe {
  int x, y;  // logical 540×960 pixels
  unsigned rgb;
  const char* what;
};

// The scene name serves twice: as the --scene argument and as the name of the test case.
// GoogleTest accepts only letters, digits and underscores there.
struct Shot {
  const char* scene;
  std::vector<Probe> probes;
};

// Saved: 300 coins; fire rate 1 of 4, durability 2 of 3 (its next level costs 320), power-ups 3
// of 5; level 1 won with 3 stars. Eleven standard levels, so the candy row is the twelfth: blue.
const Shot kShots[] = {
    {"Hangar",
     {
         {223, 655, 0xFF9F1C, "fire-rate point 1, bought"},
         {254, 655, 0x0B1026, "fire-rate point 2, not bought"},
         {316, 655, 0x0B1026, "fire-rate point 4, not bought"},
         {270, 230, 0x2EC4B6, "the hull"},
         {270, 326, 0xFF9F1C, "shield generator 3, lit"},
         {300, 326, 0x0B1026, "shield generator socket 4, empty"},
         {183, 407, 0xE71D36, "fire-rate badge: 120 is affordable"},
         {183, 502, 0x1C2541, "no durability badge: 320 is not"},
         {162, 859, 0xFF9F1C, "the hangar's bar button is lit"},
         {54, 859, 0x1C2541, "the map's is not"},
     }},
    {"Statistics",
     {
         {160, 730, 0x1C2541, "level 11's row, white"},
         {160, 766, 0x1A7A72, "the candy row, blue"},
         {270, 859, 0xFF9F1C, "the statistics bar button is lit"},
         {162, 859, 0x1C2541, "the hangar's is not"},
     }},
};

// The parameter is an index into kShots, so each screen is a test of its own and can fail or be
// run alone.
class MenuScreenshotTest : public testing::TestWithParam<int> {};

TEST_P(MenuScreenshotTest, ProbePixelsShowTheSavedProgress) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  const Shot& shot = kShots[GetParam()];
  TempDir data;
  // Weapon holds the fire rate, LifePool the durability and PowerupSpawnRate the power-ups. The
  // 300 coins lie between the two next prices, 120 and 320, so one badge must show and the other
  // must not.
  for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
           {"coins", 300}, {"Weapon", 1}, {"LifePool", 2}, {"PowerupSpawnRate", 3}, {"level-stars-0", 3}})
    Set(data, key, value);
  VirtualDisplay display("1280x1024x24");
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  // 90 frames at the fixed step give 1.5 seconds of game time before the picture, however fast the
  // machine draws.
  const std::filesystem::path script =
      data.Write("shot.json", R"([{"frames": 90}, {"screenshot": "shot.png"}, {"quit": 0}])");
  const std::filesystem::path suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
  // Without --headless the program opens a real window on the virtual display, which the
  // screenshot needs; the dummy audio driver lets SDL run without a sound device. The working
  // directory is where shot.png lands.
  ProgramResult r =
      RunIn(data.Path(),
            "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                suppressions.string() + "'",
            std::string("--scene ") + shot.scene + " --fixed-dt 0.0166667 --script '" + script.string() +
                "' --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;

  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(data.Path() / "shot.png", error)) << error;
  // The probes are given in logical pixels, so the picture must have exactly the logical size for
  // them to hit their targets.
  ASSERT_EQ(img.Width(), 540);
  ASSERT_EQ(img.Height(), 960);
  for (const Probe& p : shot.probes) {
    const PngImage::Rgb want{static_cast<int>(p.rgb >> 16), static_cast<int>((p.rgb >> 8) & 255),
                             static_cast<int>(p.rgb & 255)};
    const PngImage::Rgb got = img.At(p.x, p.y);
    // The tolerance of 8 absorbs small rendering differences yet keeps the dark tones apart:
    // 0x1C2541 is 28, 37, 65 and 0x0B1026 is 11, 16, 38, at least 17 away in each channel. EXPECT
    // lets the remaining probes report as well.
    EXPECT_TRUE(got.Near(want, 8)) << shot.scene << ", " << p.what << " at (" << p.x << ", " << p.y
                                   << "): " << ToString(got) << ", expected " << ToString(want);
  }
}

// The range excludes its end, giving indices 0 and 1 for the two entries of kShots. A further
// screen is tested only once the upper bound grows with the table.
INSTANTIATE_TEST_SUITE_P(Menus, MenuScreenshotTest, testing::Range(0, 2),
                         [](const testing::TestParamInfo<int>& i) {
                           // Names the cases Hangar and Statistics in place of 0 and 1. Each scene
                           // can stand in the table only once, since the names must be unique.
                           return std::string(kShots[i.param].scene);
                         });

}  // namespace
