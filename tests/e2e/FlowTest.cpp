// The game's scene flow walked through the real program: start-up to the title screen, the map,
// a level started from the map, a level scene opened by itself, the menus, and what a run leaves
// in a fresh save folder.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"

using e2e::RunProgram;
using e2e::TempDir;

namespace {

// Where `text` first occurs in the output at or after `from`; npos when it does not.
size_t Find(const std::string& output, const std::string& text, size_t from = 0) { return output.find(text, from); }

// Writes the steps into the test's own folder and returns the path as a string, ready to be joined
// into a command line.
std::string Script(const TempDir& dir, const std::string& name, const std::string& steps) {
  return dir.Write(name, steps).string();
}

}  // namespace

TEST(FlowTest, StartUpOpensTheTitleScreenWhosePlayButtonOpensTheMapWhichStartsALevel) {
  TempDir data;
  // Not the first start (the first Play would fly the intro level), with level 4 unlocked.
  ASSERT_EQ(RunProgram("store set game-first-time int 1 --data-dir " + data.Quoted()).exitCode, 0);
  // Each store command is a process of its own, so the value reaches the later game run only
  // through the shared data folder.
  ASSERT_EQ(RunProgram("store set highest-level int 3 --data-dir " + data.Quoted()).exitCode, 0);
  // The steps run in order, so a click is sent only once the scene that holds its button has been
  // waited for.
  const std::string script = Script(data, "flow.json", R"([
    {"wait_scene": "SplashScreen", "timeout": 10},
    {"click": "Canvas/PlayButton"},
    {"wait_scene": "Map", "timeout": 10},
    {"click": "Map/Levels/Level-3"},
    {"wait_scene": "Level-3", "timeout": 10},
    {"wait_scene": "Game", "timeout": 1},
    {"wait_log": "--- REGULAR LEVEL --- :", "timeout": 5},
    {"log": "walked to the level"},
    {"quit": 0}
  ])");
  // No --scene is given here, because the normal start-up is what has to lead to the title screen.
  auto r = RunProgram("--headless --script " + script + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(Find(r.output, "[info] --- REGULAR LEVEL --- :Level-3"), std::string::npos) << r.output;
  // The script logs this after its last wait, so finding it shows that the whole walk was made and
  // not just that the program ended with 0.
  EXPECT_NE(Find(r.output, "walked to the level"), std::string::npos) << r.output;
  // A level started from the map is a regular one: the level scene never starts itself again.
  EXPECT_EQ(Find(r.output, "--- DEBUG LEVEL ----"), std::string::npos) << r.output;
  EXPECT_EQ(Find(r.output, "[error]"), std::string::npos) << r.output;
}

TEST(FlowTest, EveryMapPointStartsItsOwnLevel) {
  // A new folder for each level keeps one level's saved progress from affecting the next.
  for (int level = 0; level <= 10; ++level) {
    TempDir data;
    // One above the last level index, 10, so that no point on the map is still locked.
    ASSERT_EQ(RunProgram("store set highest-level int 11 --data-dir " + data.Quoted()).exitCode, 0);
    const std::string name = "Level-" + std::to_string(level);
    // The raw string is closed and reopened around the name, so for level 3 the click step reads
    // "Map/Levels/Level-3" and the wait step names "Level-3".
    const std::string script = Script(data, "map.json", R"([
      {"wait_scene": "Map", "timeout": 10},
      {"click": "Map/Levels/)" + name + R"("},
      {"wait_scene": ")" + name + R"(", "timeout": 10},
      {"wait_log": "--- REGULAR LEVEL --- :", "timeout": 5},
      {"quit": 0}
    ])");
    auto r = RunProgram("--headless --scene Map --script " + script + " --data-dir " + data.Quoted());
    EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.output;
    // The newline ends the name. Without it, a search for Level-1 would also accept a line for
    // Level-10.
    EXPECT_NE(Find(r.output, "--- REGULAR LEVEL --- :" + name + "\n"), std::string::npos) << name << "\n" << r.output;
  }
}

TEST(FlowTest, ALevelSceneOpenedByItselfPullsInTheGameSceneAndStartsItself) {
  TempDir data;
  // --frames ends the run; the script only reports what is loaded near its end.
  const std::string script = Script(data, "alone.json", R"([
    {"frames": 100},
    {"wait_scene": "Game", "timeout": 0.1},
    {"wait_scene": "Level-3", "timeout": 0.1},
    {"log": "both scenes are loaded"}
  ])");
  // The script has no quit step, so its 100 frames must stay below the 120 of the run, which
  // leaves 20 frames for the two scene checks and the log line.
  auto r = RunProgram("--headless --scene Level-3 --frames 120 --script " + script + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const size_t debug = Find(r.output, "[info] --- DEBUG LEVEL ----");
  const size_t project = Find(r.output, "[warning] PROJECT INSTALL");
  // Searching from the project line means that a hit also proves the order. If that line is absent
  // the search starts at 0, and the assertion on the project line reports the failure first.
  const size_t game = Find(r.output, "[warning] GAME INSTALL", project == std::string::npos ? 0 : project);
  ASSERT_NE(debug, std::string::npos) << r.output;
  ASSERT_NE(project, std::string::npos) << r.output;
  ASSERT_NE(game, std::string::npos) << "GAME INSTALL must follow PROJECT INSTALL\n" << r.output;
  EXPECT_LT(project, debug) << r.output;
  // The level it started is then a regular one.
  EXPECT_NE(Find(r.output, "--- REGULAR LEVEL --- :Level-3", debug), std::string::npos) << r.output;
  EXPECT_NE(Find(r.output, "both scenes are loaded"), std::string::npos) << r.output;
  EXPECT_EQ(Find(r.output, "[error]"), std::string::npos) << r.output;
}

TEST(FlowTest, TheCandyLevelSceneOpenedByItselfStartsTheCandyLevel) {
  TempDir data;
  const std::string script = Script(data, "candy.json", R"([
    {"wait_log": "--- REGULAR LEVEL --- :CandyLevel", "timeout": 5},
    {"wait_scene": "Game", "timeout": 1},
    {"quit": 0}
  ])");
  auto r = RunProgram("--headless --scene CandyLevel --script " + script + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // This line shows that the scene started itself and was not started from the map.
  EXPECT_NE(Find(r.output, "--- DEBUG LEVEL ----"), std::string::npos) << r.output;
  EXPECT_EQ(Find(r.output, "[error]"), std::string::npos) << r.output;
}

TEST(FlowTest, TheMenusLeadToEachOtherAndBackToTheMap) {
  TempDir data;
  // Walks a circle from Map through Hangar, Statistics and Leaderboards back to Map, each time
  // using the bottom bar of the scene just reached. A missing button or wrong target stops the
  // walk at that step.
  const std::string script = Script(data, "menus.json", R"([
    {"wait_scene": "Map", "timeout": 10},
    {"click": "Canvas/BottomBar/HangarButton"},
    {"wait_scene": "Hangar", "timeout": 10},
    {"click": "Canvas/BottomBar/StatisticsButton"},
    {"wait_scene": "Statistics", "timeout": 10},
    {"click": "Canvas/BottomBar/LeaderboardsButton"},
    {"wait_scene": "Leaderboards", "timeout": 10},
    {"click": "Canvas/BottomBar/MapButton"},
    {"wait_scene": "Map", "timeout": 10},
    {"quit": 0}
  ])");
  auto r = RunProgram("--headless --scene Map --script " + script + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;

  // The boarding scene is not on the circle above, so a second run opens it directly and checks
  // only its way back.
  const std::string back = Script(data, "boarding.json", R"([
    {"click": "Canvas/BackButton"},
    {"wait_scene": "Map", "timeout": 10},
    {"quit": 0}
  ])");
  r = RunProgram("--headless --scene BoardingLine --script " + back + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(FlowTest, AFreshSaveFolderHoldsOnlyKnownKeysWithTheirTypesAndDefaults) {
  TempDir data;
  // In a fresh folder the first Play leads to the intro level and not to the map, and the 30
  // frames let that level run briefly before the save is examined.
  const std::string script = Script(data, "walk.json", R"([
    {"wait_scene": "SplashScreen", "timeout": 10},
    {"click": "Canvas/PlayButton"},
    {"wait_scene": "IntroLevel", "timeout": 10},
    {"frames": 30},
    {"quit": 0}
  ])");
  auto run = RunProgram("--headless --script " + script + " --data-dir " + data.Quoted());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto dump = RunProgram("store dump --data-dir " + data.Quoted());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;

  // Every key the game may write, with its type and the value a walk that wins nothing leaves.
  struct Key {
    // Has to match the whole key, so "coins" does not accept "coins-per-level3".
    std::regex pattern;
    std::string type;
    std::string value;
  };
  // A level number without leading zeros: "level-stars-10" is a known key, "level-stars-07" is
  // not.
  const std::string level = "(0|[1-9][0-9]*)";
  // A new saved key needs an entry here once this walk writes it. The check goes one way only: a
  // listed key that the run did not write is no failure.
  const std::vector<Key> known = {
      {std::regex("coins"), "int", "0"},
      {std::regex("level-stars-" + level), "int", "0"},
      {std::regex("highest-level"), "int", "0"},
      {std::regex("coins-per-level" + level), "int", "0"},
      {std::regex("deaths-per-level-" + level), "int", "0"},
      {std::regex("death-count"), "int", "0"},
      {std::regex("rainbow-in-level-" + level), "int", "0"},
      {std::regex("destroyed-enemies-(score|count)"), "int", "0"},
      {std::regex("cargos-(destroyed|delivered-economy|delivered-first-class)"), "int", "0"},
      {std::regex("Weapon|Cargo|Droid|LifePool|PowerupSpawnRate|Magnet"), "int", "0"},
      {std::regex("achievement-(points|isunlocked)-[A-Za-z]+"), "int", "0"},
      {std::regex("last_overall_score_sent"), "int", "0"},
      {std::regex("is-analytics-accepted|was-analytics-prompt-shown|WasTutorialShowed"), "int", "0"},
      {std::regex("game-first-time"), "int", "1"},  // the first Play set it
      {std::regex("Comics-(end-game|was-first-level|pre-candy|standard-levels-shown|cargos-lost)"), "int",
       "0"},
      {std::regex("Music-Volume|Sound-Volume"), "float", "1"},
  };
  std::istringstream lines(dump.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    // A dump line is key, type and value separated by tabs, none of them empty. For "coins", "int"
    // and "0" the three groups give exactly those texts.
    ASSERT_TRUE(std::regex_match(line, m, std::regex("([^\t]+)\t(int|float)\t([^\t]+)"))) << "bad dump line: " << line;
    const std::string key = m[1], type = m[2], value = m[3];
    const Key* match = nullptr;
    // The loop does not stop at a hit, so the last matching entry would win. The patterns do not
    // overlap, which makes their order unimportant.
    for (const Key& k : known)
      if (std::regex_match(key, k.pattern)) match = &k;
    // Must be fatal, because the two checks below read through the pointer.
    ASSERT_NE(match, nullptr) << "the run wrote a key the game does not own: " << line;
    EXPECT_EQ(type, match->type) << line;
    // Values are compared as text, so a volume of one has to be printed as "1" and not "1.0".
    EXPECT_EQ(value, match->value) << line;
  }
}

TEST(FlowTest, EverySceneTheGameNamesOpens) {
  std::vector<std::string> names = {"LoadingScreen", "SplashScreen", "Game",        "CandyLevel", "IntroLevel",
                                    "Map",           "Hangar",       "BoardingLine", "Statistics", "Leaderboards"};
  // Adds Level-0 to Level-10 to the ten names above, 21 scenes in all.
  for (int i = 0; i <= 10; ++i) names.push_back("Level-" + std::to_string(i));
  for (const std::string& name : names) {
    TempDir data;
    // Every scene starts from an empty save folder, so it must open without progress left by
    // another scene.
    auto r = RunProgram("--headless --scene " + name + " --frames 2 --data-dir " + data.Quoted());
    EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.output;
    // Looks for part of a message, so that a complaint in the output fails the test even when the
    // program ends with 0.
    EXPECT_EQ(Find(r.output, "could not be"), std::string::npos) << name << "\n" << r.output;
  }
}

TEST(FlowTest, TheAssetCheckFindsNoErrors) {
  // The check runs without a data folder, as it concerns the assets and not a save.
  auto r = RunProgram("check-assets");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(Find(r.output, "no errors"), std::string::npos) << r.output;
}
