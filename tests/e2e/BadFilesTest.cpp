// A bad file of each kind the game loads at start-up ends the run with exit code 2 and a message
// naming the file, before the first frame (runtime failures keep exit code 1).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunProgram.h"

using e2e::RunProgram;
using e2e::TempDir;

namespace {

namespace fs = std::filesystem;

// A copy of the game's assets with one file replaced.
void CopyAssetsWith(const TempDir& dir, const std::string& file, const std::string& content) {
  fs::copy(fs::path(NF_SOURCE_DIR) / "assets", dir.Path() / "assets", fs::copy_options::recursive);
  const fs::path target = dir.Path() / "assets" / file;
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

TEST(BadFilesTest, EveryBadFileKindExitsWithTwoAndNamesTheFile) {
  const std::string hugeScene = "{\"objects\": []}" + std::string(size_t{5} << 20, ' ');
  // Level-1 with a pod that copies no prefab: its record reads, its scene does not.
  std::string level1;
  {
    std::ifstream in(fs::path(NF_SOURCE_DIR) / "assets/levels/Level-1.level.json");
    level1.assign(std::istreambuf_iterator<char>(in), {});
    level1.replace(level1.find("\"Enemies/Pod\""), 13, "\"Enemies/Pud\"");
  }
  struct Case {
    std::string file;
    std::string content;
    std::string args;      // after --headless --frames 3
    std::string expected;  // in the output
  } cases[] = {
      {"scenes/LoadingScreen.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "",
       "assets/scenes/LoadingScreen.json: X: components[0]: unknown component type \"Nope\""},
      {"scenes/IntroLevel.json", "{\"objects\": [", "--scene IntroLevel",
       "assets/scenes/IntroLevel.json: line 1"},
      {"levels/Level-1.level.json", "{\"duration\": [", "", "assets/levels/Level-1.level.json: line 1"},
      {"levels/Level-1.level.json", level1, "--scene Level-1",
       "assets/levels/Level-1.level.json: wave \"Laserer\" spawn \"pod-left\": prefab \"Enemies/Pud\": no "
       "such prefab"},
      {"scenes/Map.json", hugeScene, "--scene Map",
       "assets/scenes/Map.json: the file is 5.0 MiB; an asset or script file may be at most 4 MiB"},
      {"settings/GameSettings.json", R"({"incomeSettings": 7})", "",
       "assets/settings/GameSettings.json: incomeSettings"},
      {"settings/levels/IntroLevel.json", "[1, 2", "", "assets/settings/levels/IntroLevel.json: line 1"},
      {"settings/SortingLayers.json", R"(["Back"])", "",
       "SortingLayers.json: the list must contain the layer"},
      {"settings/Physics.json", R"({"layers": {"77": "Far"}})", "", "Physics.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    CopyAssetsWith(dir, c.file, c.content);
    auto r = RunProgram("--headless --frames 3 --data-dir '" + (dir.Path() / "data").string() +
                        "' --assets '" + (dir.Path() / "assets").string() + "' " + c.args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }

  // The asset check says the same about a bad file, with the same exit code.
  TempDir dir;
  CopyAssetsWith(dir, "sounds/spare.json", R"({"wave": "bell"})");
  auto r = RunProgram("check-assets --assets '" + (dir.Path() / "assets").string() + "'");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("sounds/spare.json: sound 'spare': field 'wave' is 'bell'"), std::string::npos)
      << r.output;
}

TEST(BadFilesTest, AHugeScriptIsRefusedUnread) {
  TempDir data;
  auto script = data.Write("huge.json", "[" + std::string(size_t{5} << 20, ' ') + "]");
  auto r = RunProgram("--headless --data-dir " + data.Quoted() + " --script '" + script.string() + "'");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("huge.json: the file is 5.0 MiB; an asset or script file may be at most 4 MiB"),
            std::string::npos)
      << r.output;
}
