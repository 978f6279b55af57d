// The first levels flown start to end through the real program: the autopilots win with three
// stars and are paid under the contract; Level-0 replayed, with an earlier best payout, with
// upgrades, lost, and with a shot at the front of a full row; and what a player sees mid-level and
// after a loss: screenshots under a virtual display of their own (skipped where Xvfb is not
// installed) probed where the HUD, the rows, the coins, the pick-up ring, the skull and the
// drifting figures must be.
//
// Headless runs are deterministic (fixed frame time and seed), so a run's figures are shared by the
// assertions that read them: each fresh autopilot flight is flown once per test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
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

// The first line of `output` that carries "[error]", or empty.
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

// Where `needle` first occurs in `text`, or npos.
size_t At(const std::string& text, const std::string& needle) { return text.find(needle); }

// The balance of the last "Current coins: N" line, or -1.
long long LastCoinsLine(const std::string& output) {
  long long last = -1;
  static const std::regex kLine(R"(Current coins: (-?\d+))");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), kLine); it != std::sregex_iterator();
       ++it)
    last = std::stoll((*it)[1]);
  return last;
}

// An integer field of a settings file ("name": N), the first one found; -1 when absent.
long long SettingsInt(const std::string& file, const std::string& name) {
  std::smatch m;
  const std::string text = ReadFile(file);
  if (!std::regex_search(text, m, std::regex("\"" + name + "\"\\s*:\\s*(\\d+)"))) return -1;
  return std::stoll(m[1]);
}

// Every integer of the store, from `store dump`; keys never written read 0.
class Store {
public:
  explicit Store(const TempDir& data) {
    ProgramResult r = RunProgram("store dump --data-dir " + data.Quoted());
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string key, type, value;
      if (std::getline(fields, key, '\t') && std::getline(fields, type, '\t') &&
          std::getline(fields, value) && type == "int")
        ints_[key] = std::stoll(value);
    }
  }
  long long operator[](const std::string& key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
  }

private:
  std::map<std::string, long long> ints_;
};

// One headless run of `script` in `scene` (with --log-level debug, so passenger losses show),
// after `store set KEY int VALUE` of each preset.
struct Flight {
  ProgramResult result;
  std::shared_ptr<Store> store;
};

Flight Fly(const TempDir& data, const std::string& scene, const std::string& script,
           const std::vector<std::pair<std::string, int>>& presets = {}, const std::string& extra = "") {
  for (const auto& [key, value] : presets) {
    ProgramResult set =
        RunProgram("store set " + key + " int " + std::to_string(value) + " --data-dir " + data.Quoted());
    EXPECT_EQ(set.exitCode, 0) << set.output;
  }
  Flight f;
  f.result = RunProgram("--headless --log-level debug --scene " + scene + " --script '" + script +
                        "' --data-dir " + data.Quoted() + extra);
  f.store = std::make_shared<Store>(data);
  return f;
}

// The autopilot flight of `level` from a fresh store, flown once per test program; its save
// folder stays for replays.
struct FreshFlight {
  TempDir data;
  Flight flight;
  long long paid = -1;  // the "Current coins" of the run
};

FreshFlight& Fresh(const std::string& level) {
  static std::map<std::string, std::unique_ptr<FreshFlight>> flights;
  auto& f = flights[level];
  if (!f) {
    f = std::make_unique<FreshFlight>();
    f->flight = Fly(f->data, level, "assets/autopilot/" + level + ".json");
    f->paid = LastCoinsLine(f->flight.result.output);
  }
  return *f;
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
      for (int x = std::max(0, X(x0)); x < std::min(img.Width(), X(x1)); ++x)
        n += img.At(x, y).Near(c, tolerance);
    return n;
  }
};

constexpr PngImage::Rgb kNavy{0x0b, 0x10, 0x26}, kCoral{0xe7, 0x1d, 0x36}, kTeal{0x2e, 0xc4, 0xb6},
    kOrange{0xff, 0x9f, 0x1c}, kCream{0xfd, 0xff, 0xfc};

// Runs `script` in a window on a private virtual display, in `data` (screenshots land there).
ProgramResult FlyInAWindow(const VirtualDisplay& display, const TempDir& data, const std::string& scene,
                           const std::filesystem::path& script, const std::string& extra = "") {
  // The game clock takes the headless fixed step, so a loaded machine (sanitisers, a parallel test
  // run) shows the same moment of the flight, only later. The X11 client libraries keep a D-Bus
  // connection that they never free; sanitised builds must not count it as the program's leak.
  const std::filesystem::path suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
  return e2e::RunIn(data.Path(),
                    "DISPLAY=" + display.Display() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                        suppressions.string() + "'",
                    "--scene " + scene + " --script '" + script.string() + "' --data-dir " + data.Quoted() +
                        " --fixed-dt 0.016666666666666666" + extra);
}

// `script` with a screenshot step (`shot`, a file name) written after the step that contains `after`.
std::string WithScreenshot(std::string script, const std::string& after, const std::string& shot) {
  const size_t at = script.find(after);
  if (at == std::string::npos) return {};
  const size_t end = script.find('\n', at);
  script.insert(end, "\n  {\"screenshot\": \"" + shot + "\"},");
  return script;
}

}  // namespace

// --- the autopilots, from a fresh store ---

struct LevelCase {
  const char* level;
  int index;
  int aboard;  // passengers on board at the win: the three who board, one per pick-up
};

class AutopilotTest : public testing::TestWithParam<LevelCase> {};

TEST_P(AutopilotTest, WinsWithThreeStarsAndIsPaidUnderItsContract) {
  const LevelCase c = GetParam();
  const std::string level = c.level, i = std::to_string(c.index);
  FreshFlight& f = Fresh(level);
  const std::string& out = f.flight.result.output;
  const Store& store = *f.flight.store;
  ASSERT_EQ(f.flight.result.exitCode, 0) << out;
  EXPECT_EQ(FirstErrorLine(out), "") << out;
  EXPECT_NE(At(out, "--- REGULAR LEVEL --- :" + level), std::string::npos) << out;
  EXPECT_EQ(Count(out, "LOSING CARGO") + Count(out, "Cargo data controller"), 0) << "a flawless flight\n"
                                                                                 << out;

  // Paid when the win begins, recorded after the fly-out.
  const std::string won = "Won level " + level + " with 3 stars";
  ASSERT_GT(f.paid, 0) << out;
  EXPECT_LT(At(out, "Current coins: " + std::to_string(f.paid)), At(out, won)) << out;
  EXPECT_NE(At(out, won), std::string::npos) << out;
  EXPECT_EQ(store["coins"], f.paid);
  EXPECT_EQ(store["coins-per-level" + i], f.paid);
  EXPECT_EQ(store["level-stars-" + i], 3);
  EXPECT_EQ(store["highest-level"], c.index + 1);
  EXPECT_EQ(store["cargos-delivered-economy"], c.aboard) << "every pick-up boarded";
  EXPECT_EQ(store["cargos-delivered-first-class"], 0);
  EXPECT_EQ(store["cargos-destroyed"], 0);

  // A flawless flight earns 80 to 100 % of the contract.
  const long long contract = SettingsInt("assets/levels/" + level + ".level.json", "maxCoins");
  EXPECT_GE(f.paid * 100, contract * 80) << f.paid << " of " << contract;
  EXPECT_LE(f.paid, contract);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotTest,
                         testing::Values(LevelCase{"Level-0", 0, 4}, LevelCase{"Level-1", 1, 5},
                                         LevelCase{"Level-3", 3, 5}, LevelCase{"Level-4", 4, 5},
                                         LevelCase{"Level-5", 5, 5}, LevelCase{"Level-7", 7, 5},
                                         LevelCase{"Level-8", 8, 5}, LevelCase{"Level-9", 9, 5}),
                         [](const testing::TestParamInfo<LevelCase>& i) {
                           std::string n = i.param.level;
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

// The linked enemies on the autopilots' flights: each meteor shower announces itself once (its wave
// is switched on once), and each bound pair whose binder is shot down breaks its beam once.
struct LinkedCase {
  const char* level;
  int showers;
  int beamsBroken;  // pairs the flight breaks
};

class LinkedEnemiesFlightTest : public testing::TestWithParam<LinkedCase> {};

TEST_P(LinkedEnemiesFlightTest, ShowersAnnounceOnceAndEachBrokenPairRemovesItsBeamOnce) {
  const LinkedCase c = GetParam();
  const std::string& out = Fresh(c.level).flight.result.output;
  EXPECT_EQ(Count(out, "METEOR SHOWER"), c.showers) << out;
  EXPECT_EQ(Count(out, "Destroying this"), c.beamsBroken) << out;
  EXPECT_EQ(Count(out, "Enemies on binder not set!"), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LinkedEnemiesFlightTest,
                         testing::Values(LinkedCase{"Level-3", 1, 2}, LinkedCase{"Level-4", 0, 0},
                                         LinkedCase{"Level-5", 0, 3}, LinkedCase{"Level-7", 1, 1},
                                         LinkedCase{"Level-8", 1, 3}, LinkedCase{"Level-9", 1, 4}),
                         [](const testing::TestParamInfo<LinkedCase>& i) {
                           std::string n = i.param.level;
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

TEST(LevelEconomyTest, TheFirstTwoLevelsPayForTheCheapestFirstUpgrade) {
  const std::string settings = ReadFile("assets/settings/GameSettings.json");
  long long cheapest = LLONG_MAX;
  static const std::regex kPrices(R"("pricesPerUpgrade"\s*:\s*\[\s*(\d+))");
  for (auto it = std::sregex_iterator(settings.begin(), settings.end(), kPrices);
       it != std::sregex_iterator(); ++it)
    cheapest = std::min(cheapest, std::stoll((*it)[1]));
  ASSERT_NE(cheapest, LLONG_MAX);
  EXPECT_GE(Fresh("Level-0").paid + Fresh("Level-1").paid, cheapest);
}

// --- bookmarks: a level started at a wave (--wave) ---

// Level-1 from its laserer, flown by its own autopilot: the waves before it and their pick-up are
// gone, the ship starts with the passengers it starts with and boards the laserer wave's pick-up
// only, the autopilot skips the earlier waves' moves and flies the laserer's and the later ones at
// their times (a flawless flight), and the level is won 31 s after the wave (the script's last
// wait allows 23 s after the last wave, which comes 23 s after the laserer).
TEST(BookmarkTest, ALevelStartedAtAWaveSkipsTheWavesBeforeItTheirTimeAndTheirMoves) {
  TempDir data;
  Flight f = Fly(data, "Level-1", "assets/autopilot/Level-1.json", {}, " --wave Laserer");
  const std::string& out = f.result.output;
  ASSERT_EQ(f.result.exitCode, 0) << out;
  EXPECT_EQ(FirstErrorLine(out), "") << out;
  EXPECT_NE(At(out, "Bookmark: Level-1 starts at wave 5 \"Laserer\" (24 s of the level skipped)"),
            std::string::npos);
  EXPECT_NE(At(out, "wave \"Strikers\" was skipped by --wave"), std::string::npos) << out;
  EXPECT_EQ(At(out, "autopilot: t=2.42 "), std::string::npos) << "an earlier wave's move\n" << out;
  const size_t first = At(out, "autopilot: t=24.48 "), last = At(out, "autopilot: t=51.65 ");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_LT(first, last);
  EXPECT_LT(last, At(out, "Won level Level-1 with 3 stars")) << out;
  EXPECT_EQ(Count(out, "LOSING CARGO"), 0) << out;
  EXPECT_EQ((*f.store)["cargos-delivered-economy"], 3 + 1)
      << "the start's three and the laserer wave's pick-up";
}

TEST(BookmarkTest, WaitWaveFailsNamingTheStepWhenTheWaveNeverComesAndABadWaveIsRefused) {
  TempDir data;
  struct Case {
    const char* wave;
    double timeout;
    const char* expected;
  } cases[] = {
      {"Laserer", 1, ""},  // on at once
      {"Strikers And Mines", 2,
       "Script step 1 (wait_wave) failed: wave \"Strikers And Mines\" did not start within 2"},
      {"Lazerer", 30,
       "Script step 1 (wait_wave) failed: the level has no wave \"Lazerer\" (its waves: \"Strikers\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    const std::filesystem::path script = data.Write(
        "wait.json", std::string(R"([{"wait_log": "REGULAR LEVEL", "timeout": 30}, {"wait_wave": ")") +
                         c.wave + "\", \"timeout\": " + std::to_string(c.timeout) + R"(}, {"quit": 0}])");
    ProgramResult r = RunProgram("--headless --scene Level-1 --wave Laserer --script '" + script.string() +
                                 "' --data-dir " + data.Quoted());
    EXPECT_EQ(r.exitCode, *c.expected ? 1 : 0) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
  ProgramResult bad =
      RunProgram("--headless --scene Level-1 --wave 9 --frames 1 --data-dir " + data.Quoted());
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  EXPECT_NE(bad.output.find("--wave 9: Level-1 has no such wave (its waves: 1 \"Strikers\""),
            std::string::npos)
      << bad.output;

  // The expansion a bookmark plays, printed for a designer.
  ProgramResult expanded = RunProgram("expand-level Level-1 --wave Laserer");
  EXPECT_EQ(expanded.exitCode, 0) << expanded.output;
  EXPECT_NE(expanded.output.find("\"Waves/Laserer\""), std::string::npos) << expanded.output;
  EXPECT_EQ(expanded.output.find("\"Waves/Strikers\""), std::string::npos) << expanded.output;
}

// --- Level-0 played again and otherwise ---

TEST(Level0Test, AReplayThatEarnsNoMoreIsPaidNothing) {
  FreshFlight& f = Fresh("Level-0");
  ASSERT_GT(f.paid, 0);
  Flight replay = Fly(f.data, "Level-0", "assets/autopilot/Level-0.json");
  ASSERT_EQ(replay.result.exitCode, 0) << replay.result.output;
  EXPECT_NE(At(replay.result.output, "Won level Level-0 with 3 stars"), std::string::npos);
  EXPECT_EQ(Count(replay.result.output, "Current coins"), 0) << replay.result.output;
  EXPECT_EQ((*replay.store)["coins"], f.paid);
  EXPECT_EQ((*replay.store)["coins-per-level0"], f.paid);
}

TEST(Level0Test, AnEarlierBestPayoutIsToppedUpOnlyToTheContract) {
  const long long earned = Fresh("Level-0").paid;  // under the contract: what this flight earns
  const long long contract = SettingsInt("assets/levels/Level-0.level.json", "maxCoins");
  ASSERT_GT(earned, 50);
  const struct {
    long long best;
    long long paid;  // 0: no payment and no "Current coins"
  } cases[] = {{50, earned - 50}, {contract, 0}, {contract + 30, 0}};
  for (const auto& c : cases) {
    TempDir data;
    Flight f = Fly(data, "Level-0", "assets/autopilot/Level-0.json",
                   {{"coins-per-level0", static_cast<int>(c.best)}});
    ASSERT_EQ(f.result.exitCode, 0) << f.result.output;
    EXPECT_EQ((*f.store)["coins"], c.paid) << "best " << c.best;
    EXPECT_EQ(Count(f.result.output, "Current coins"), c.paid > 0 ? 1 : 0) << "best " << c.best;
    EXPECT_EQ((*f.store)["coins-per-level0"], std::max(c.best, earned)) << "best " << c.best;
  }
}

TEST(Level0Test, UpgradesAddHitPointsAndSeats) {
  const long long health = SettingsInt("assets/settings/GameSettings.json", "defaultHealth");
  const long long aboard = (*Fresh("Level-0").flight.store)["cargos-delivered-economy"];
  const struct {
    const char* kind;
    long long health, delivered;
  } cases[] = {{"LifePool", health + 2, aboard}, {"Cargo", health, aboard + 2}};
  for (const auto& c : cases) {
    TempDir data;
    Flight f = Fly(data, "Level-0", "assets/autopilot/Level-0.json", {{c.kind, 2}});
    ASSERT_EQ(f.result.exitCode, 0) << f.result.output;
    EXPECT_NE(At(f.result.output, "PLAYER HEALTH " + std::to_string(c.health) + "\n"), std::string::npos)
        << c.kind;
    EXPECT_EQ((*f.store)["cargos-delivered-economy"], c.delivered) << c.kind;
  }
}

TEST(Level0Test, ALossLosesEveryPassengerAndPaysOnlyTheCoinsCollected) {
  TempDir data;
  Flight f = Fly(data, "Level-0", "assets/autopilot/Level-0-loss.json");
  const std::string& out = f.result.output;
  const Store& store = *f.store;
  ASSERT_EQ(f.result.exitCode, 0) << out;
  EXPECT_EQ(FirstErrorLine(out), "") << out;
  const long long aboard = 4;  // the three who boarded and the pick-up's
  EXPECT_GE(Count(out, "LOSING CARGO"), 1) << out;
  EXPECT_EQ(Count(out, "Cargo data controller: "), aboard) << out;
  // The loss is declared at least 0.9 s of game time after the payment (the script marks it).
  EXPECT_LT(At(out, "autopilot: 0.9 s after the payment"), At(out, "Level lost")) << out;
  EXPECT_NE(At(out, "Level lost"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "Won level"), 0) << out;
  EXPECT_EQ(store["deaths-per-level-0"], 1);
  EXPECT_EQ(store["cargos-destroyed"], aboard);
  EXPECT_EQ(store["cargos-delivered-economy"], 0);
  const long long collected = LastCoinsLine(out);
  EXPECT_GT(collected, 0) << out;
  EXPECT_LT(collected, Fresh("Level-0").paid) << "no fares and no bonus";
  EXPECT_EQ(store["coins"], collected);
  EXPECT_EQ(store["level-stars-0"], 0);
  EXPECT_EQ(store["highest-level"], 0);
}

// A Level-0 of its own in a copy of the assets (under `data`): a level file with no waves, only a
// turret above the left row that fires down its lane (clear of the ship's hull and guns), where the
// full row of three sits with the Cargo upgrade at 4 (rows of 3, 2 and 2). Its first shot kills the
// front passenger; the two behind come loose. Returns the assets folder.
static std::filesystem::path FullRowFixture(const TempDir& data) {
  const std::filesystem::path assets = data.Path() / "assets";
  std::filesystem::create_directories(assets / "levels");
  for (const auto& e : std::filesystem::directory_iterator("assets"))
    if (e.path().filename() != "levels")
      std::filesystem::create_directory_symlink(std::filesystem::absolute(e.path()),
                                                assets / e.path().filename());
  for (const auto& e : std::filesystem::directory_iterator("assets/levels"))
    if (e.path().filename() != "Level-0.level.json")
      std::filesystem::create_symlink(std::filesystem::absolute(e.path()),
                                      assets / "levels" / e.path().filename());
  std::ofstream(assets / "levels/Level-0.level.json") << R"({
   "duration": 45, "coinMultiplier": 1.5, "maxCoins": 120, "waves": [],
   "objects": [
    {"name": "Turret", "layer": "Enemies", "position": [-0.52, 2.5, 0], "rotation": 180, "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "CircleCollider2D", "radius": 0.2},
      {"type": "DamagableEnemy", "hp": 1000}],
     "children": [{"name": "Gun", "components": [
       {"type": "Gun", "bullet": {"prefab": "Bullets/EnemyBullet"}, "fireRate": 0.4, "initialObjectPool": 5}]}]}
  ]})";
  return assets;
}

TEST(Level0Test, AShotAtTheFrontOfAFullRowLosesTheWholeRowAndTheSecondStar) {
  TempDir data;
  const std::filesystem::path assets = FullRowFixture(data);
  const std::filesystem::path script = data.Write(
      "fly.json", R"([{"wait_log": "REGULAR LEVEL", "timeout": 30}, {"wait_log": "Won level", "timeout": 60},
                                 {"quit": 0}])");
  Flight f = Fly(data, "Level-0", script.string(), {{"Cargo", 4}}, " --assets '" + assets.string() + "'");
  const std::string& out = f.result.output;
  ASSERT_EQ(f.result.exitCode, 0) << out;
  EXPECT_EQ(FirstErrorLine(out), "") << out;
  const int row = 3;
  EXPECT_EQ(Count(out, "LOSING CARGO"), row - 1) << out;
  EXPECT_EQ(Count(out, "Cargo data controller: "), row) << out;
  const size_t hit = At(out, "Cargo data controller: ");
  ASSERT_NE(hit, std::string::npos) << out;
  EXPECT_EQ(Count(out.substr(hit), "Updating healthbar"), 1)
      << "three removals in one step cost one hit point\n"
      << out;
  EXPECT_NE(At(out, "Won level Level-0 with 2 stars"), std::string::npos) << out;
  EXPECT_EQ((*f.store)["cargos-destroyed"], row);
  EXPECT_EQ((*f.store)["level-stars-0"], 2);
}

// --- what a player sees ---

// Level-1 flown by its autopilot in a window: at 24.48 s the first pick-up is being boarded (its
// ring filling at the ship's front, the ship near x = 0), and at 28.63 s the laserer hovers at
// (-1.5, 3.2) under its skull, its left pod is shot (coins scatter from it), the right pod drifts
// down at (0.7, 4.1), and the ship waits near x = -0.7 with its four passengers behind it.
TEST(LevelsTest, MidLevelScreenshotsShowTheHudRowsCoinsPickupRingAndSkull) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  TempDir data;
  const std::string autopilot = ReadFile("assets/autopilot/Level-1.json");
  const size_t cut = autopilot.find("\n  {\"log\": \"autopilot: t=28.63 ");
  ASSERT_NE(cut, std::string::npos) << "the Level-1 autopilot no longer has its move at 28.63 s";
  const std::string script = WithScreenshot(autopilot.substr(0, cut), "autopilot: t=24.48 ", "ring.png");
  ASSERT_FALSE(script.empty()) << "the Level-1 autopilot no longer marks 24.48 s";
  ProgramResult r = FlyInAWindow(
      display, data, "Level-1",
      data.Write("mid.json", script + "\n  {\"screenshot\": \"mid.png\"},\n  {\"quit\": 0}\n]\n"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;

  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(data.Path() / "ring.png", error)) << error;
  {
    const View v{img};
    // The ring's orange sweep around the buoy, over the ship's nose (the timed moves leave an error
    // of a few tenths, hence the wide box).
    EXPECT_GT(v.Count(-1.2f, -3.2f, 1.2f, -1.4f, kOrange, 30), 150);
    // Coins in flight from the zigzag drones, away from the columns of the ship's shots (x 0 ± 0.6).
    EXPECT_GT(v.Count(-2.7f, -1.2f, -0.7f, 3.8f, kOrange, 30) + v.Count(0.7f, -1.2f, 2.7f, 3.8f, kOrange, 30),
              80);
    // The passengers behind the ship: teal pods below it.
    EXPECT_GT(v.Count(-1.4f, -4.2f, 1.4f, -3.4f, kTeal, 30), 150);
    // The HUD: its top band holds more than the navy sky (hearts, coin count, buttons).
    EXPECT_GT(v.Count(-2.7f, 4.0f, 2.7f, 4.8f, kCoral, 30) + v.Count(-2.7f, 4.0f, 2.7f, 4.8f, kCream, 30),
              300);
  }
  ASSERT_TRUE(img.Load(data.Path() / "mid.png", error)) << error;
  const View v{img};
  // The ship (teal hull) near (-0.7, -3) and its rows below it.
  EXPECT_GT(v.Count(-1.4f, -3.5f, 0.2f, -2.5f, kTeal, 24), 200);
  EXPECT_GT(v.Count(-1.6f, -4.3f, 0.4f, -3.5f, kTeal, 30), 150);
  // The laserer's coral hull around its hover point (white in the frames its hit flash shows), its
  // cream skull above it, the right pod's rim.
  EXPECT_GT(v.Count(-2.0f, 2.8f, -1.0f, 3.6f, kCoral, 24) + v.Count(-2.0f, 2.8f, -1.0f, 3.6f, kCream, 24),
            200);
  EXPECT_GT(v.Count(-2.0f, 3.5f, -1.0f, 4.3f, kCream, 40), 40);
  EXPECT_GT(v.Count(0.3f, 3.7f, 1.1f, 4.5f, kCoral, 24), 60);
  // The ship's shots in flight: orange bolts above it.
  EXPECT_GT(v.Count(-2.7f, -2.5f, 2.7f, 4.0f, kOrange, 24), 60);
  // The HUD at the top.
  EXPECT_GT(v.Count(-2.7f, 4.0f, 2.7f, 4.8f, kCoral, 30) + v.Count(-2.7f, 4.0f, 2.7f, 4.8f, kCream, 30), 300);
  // The backdrop: stars and scenery are more than the bare navy of the camera.
  const int all = img.Width() * img.Height();
  EXPECT_LT(v.Count(-2.7f, -4.8f, 2.7f, 4.8f, kNavy, 6), all * 95 / 100);
}

// The full row's loss in a window, a few frames after the shot: the two passengers who came loose
// drift down and outwards from the left row, and the HUD shows the lost fares ("-") and the lost
// passengers.
TEST(LevelsTest, AfterALossTheFiguresDriftAndTheHudShowsTheLoss) {
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  TempDir data;
  const std::filesystem::path assets = FullRowFixture(data);
  ProgramResult set = RunProgram("store set Cargo int 4 --data-dir " + data.Quoted());
  ASSERT_EQ(set.exitCode, 0) << set.output;
  const std::filesystem::path script = data.Write(
      "loss.json",
      R"([{"wait_log": "REGULAR LEVEL", "timeout": 30}, {"wait_log": "LOSING CARGO", "timeout": 30},
                       {"frames": 4}, {"screenshot": "loss.png"}, {"quit": 0}])");
  ProgramResult r =
      FlyInAWindow(display, data, "Level-0", script, " --log-level debug --assets '" + assets.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(FirstErrorLine(r.output), "") << r.output;
  PngImage img;
  std::string error;
  ASSERT_TRUE(img.Load(data.Path() / "loss.png", error)) << error;
  const View v{img};
  // The figures, cream spacesuits, below and left of the left row's seats (x -0.42, y -3.96 and
  // -4.26), clear of the centre row's faces and of the blast at the front seat.
  EXPECT_GT(v.Count(-1.6f, -4.8f, -0.25f, -4.05f, kCream, 40), 60);
  // The lost fares: a coral "-" text beside the coin count at the top.
  EXPECT_GT(v.Count(-0.6f, 3.7f, 1.4f, 4.4f, kCoral, 40), 40);
}
