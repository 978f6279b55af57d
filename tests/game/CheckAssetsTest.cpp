// The asset check over a folder: every file kind the game loads is read with the game's own loader,
// every error printed once, the count returned.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetFile.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/assets_TestComponents.h"
#include "tools/AllComponents.h"
#include "tools/CheckAssets.h"

namespace {

namespace fs = std::filesystem;

// Built from the source directory given at compile time, so the tests don't depend on the working
// directory. The tests change only copies of this folder.
const fs::path kGameAssets = fs::path(NF_SOURCE_DIR) / "assets";

// Copies the game's assets into `files`, leaving out the folders named in `skip`.
void CopyGameAssets(const assets_test::TempAssets& files, std::initializer_list<const char*> skip = {}) {
  for (const auto& entry : fs::directory_iterator(kGameAssets)) {
    const std::string name = entry.path().filename().string();
    // Only top-level names are compared: skipping "levels" leaves out that folder but still copies
    // a settings/levels folder.
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    fs::copy(entry.path(), files.Root() / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

// Returns the last line without its newline. For "a\nb\n" the size is 4, so end is 3, the search
// from index 2 finds the break at 1, and "b" is returned. Text with a single line comes back
// whole, less its newline.
std::string LastLine(const std::string& text) {
  size_t end = text.size() - (text.ends_with('\n') ? 1 : 0);
  size_t start = text.rfind('\n', end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1));
}

}  // namespace

// Three errors are planted: a string where Probe.count wants an integer, a scene that uses that
// broken prefab, and an unknown component type. The scene's line for the prefab points back to the
// prefab's own error instead of repeating it.
TEST(CheckAssets, ReportsEveryBrokenFileOnceAndCountsTheErrors) {
  assets_test::RegisterTestComponents();
  assets_test::TempAssets files;
  CopyGameAssets(files, {"scenes", "prefabs", "levels"});  // Without the level files (their enemies are game
                                                           // components), a record for each of those levels.
  for (const auto& entry : fs::directory_iterator(kGameAssets / "levels")) {
    const std::string name = entry.path().filename().string();
    // The suffix ".level.json" is 11 characters long, so "Level-3.level.json" (18) keeps its first
    // 7 and becomes settings/levels/Level-3.json.
    if (name.ends_with(".level.json"))
      files.Write("settings/levels/" + name.substr(0, name.size() - 11) + ".json", R"({"duration": 45})");
  }
  files.Write("prefabs/Good.json", R"({"objects": [{"name": "Good", "components": [{"type": "Probe"}]}]})");
  files.Write("prefabs/Bad.json",
              R"({"objects": [{"name": "Bad", "components": [{"type": "Probe", "count": "x"}]}]})");
  files.Write("scenes/Fine.json", R"({"objects": [{"prefab": "Good"}]})");
  files.Write("scenes/UsesBad.json",
              R"({"objects": [{"prefab": "Bad"}, {"name": "C", "components": [{"type": "Nope"}]}]})");

  std::ostringstream out;
  EXPECT_EQ(tools::CheckAssets(files.Root(), out), 3);
  const std::string text = out.str();
  // Cuts off the summary line and its newline, so what is left must be exactly the three error
  // lines in this order; an extra or repeated error fails here.
  EXPECT_EQ(text.substr(0, text.size() - LastLine(text).size() - 1),
            "assets/prefabs/Bad.json: Bad: Probe.count: expected an integer, got string\n"
            "assets/scenes/UsesBad.json: Bad: prefab: prefab \"Bad\" could not be loaded (errors of "
            "assets/prefabs/Bad.json above)\n"
            "assets/scenes/UsesBad.json: C: components[0]: unknown component type \"Nope\"\n");
  // The summary counts the broken files too: two scenes and two prefabs were written, and one of
  // each has errors.
  EXPECT_TRUE(LastLine(text).starts_with("Checked 2 scenes, 2 prefabs, ")) << text;
  EXPECT_TRUE(LastLine(text).ends_with(": 3 errors")) << text;

  std::ostringstream clean;
  // Both files are overwritten in place, so the same folder now has to pass. The scene is emptied
  // because its unknown component would still be an error with the prefab mended.
  files.Write("prefabs/Bad.json", R"({"objects": [{"name": "Bad"}]})");
  files.Write("scenes/UsesBad.json", R"({"objects": []})");
  EXPECT_EQ(tools::CheckAssets(files.Root(), clean), 0);
  EXPECT_TRUE(clean.str().ends_with(": no errors\n")) << clean.str();

  std::ostringstream missing;
  // A folder that doesn't exist counts as one error, so a mistyped path can't pass as a check
  // without errors.
  EXPECT_EQ(tools::CheckAssets(files.Root() / "nowhere", missing), 1);
}

// One broken file of each kind in an otherwise good copy of the game's assets: each is found, named,
// and is the only error.
TEST(CheckAssets, FindsABrokenFileOfEveryKindTheGameLoads) {
  engine::ComponentRegistry registry;  // the game's components only (the test ones share names with them)
  tools::RegisterAllComponents(registry);
  // Well-formed SVG with no width or height, so its size comes from the viewBox: 20000 px per side
  // against the limit of 2048.
  const std::string hugeSvg =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20000 20000'><circle cx='10000' cy='10000' "
      "r='9000' "
      "fill='#4488ff'/></svg>";
  // A MIDI header that promises one track and holds none.
  const std::string trackless("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
  // Valid JSON followed by blanks, so its size is the only thing to refuse. The 15 characters of
  // JSON put it just over the limit, which is why the message still shows 4.0 MiB.
  const std::string hugeScene =
      "{\"objects\": []}" + std::string(static_cast<size_t>(engine::AssetFile::kMaxBytes), ' ');
  struct Case {
    std::string file;
    std::string content;
    std::string expected;  // the error line starts with this
  } cases[] = {
      {"settings/GameSettings.json", R"({"playerSettings": {"BaseSettings": {"defaultHealth": "three"}}})",
       "assets/settings/GameSettings.json: playerSettings.BaseSettings.defaultHealth: "},
      {"levels/Level-1.level.json", "{\"duration\": ", "assets/levels/Level-1.level.json: line 1, column "},
      {"levels/Level-1.level.json",
       R"({"duration": 55, "waves": [{"at": 2, "name": "A", "spawns": [{"id": "d", "prefab": "Enemies/Dron"}]}]})",
       "assets/levels/Level-1.level.json: wave \"A\" spawn \"d\": prefab \"Enemies/Dron\": no such prefab"},
      {"levels/Level-0.level.json",
       R"({"duration": 45, "waves": [{"at": 2, "name": "A", "spawns": []}],
           "autopilot": [{"wave": "A", "at": 1, "x": 0.5}, {"wave": "B", "at": 2, "x": "left"}]})",
       "assets/levels/Level-0.level.json: autopilot[1].wave: no wave \"B\" in the level"},
      {"levels/format.json", R"({"links": {"feeds": {"set": "objectToDeactivate"}}})",
       "assets/levels/format.json: links.feeds.set: each entry is \"[Sub/Path#]Type.field\""},
      {"settings/levels/Spare.json", R"({"nonsense": 1})", "assets/settings/levels/Spare.json: nonsense: "},
      {"settings/SortingLayers.json", R"(["Back", "Front"])",
       "/settings/SortingLayers.json: the list must contain the layer \"Default\""},
      {"settings/Physics.json", R"({"layers": {"99": "Far"}})", "Physics.json: "},
      {"music/menu.mid", "not a song at all", "/music/menu.mid: not a standard MIDI file"},
      {"music/empty.mid", trackless, "/music/empty.mid: FluidSynth cannot read a song from it"},
      {"anim/Menus/Long.json", R"({"length": 36000, "tracks": []})",
       "assets/anim/Menus/Long.json: length: 36000 s is longer than a clip may last (600 s)"},
      {"sounds/spare.json", R"({"wave": "bell"})",
       "/sounds/spare.json: sound 'spare': field 'wave' is 'bell'"},
      {"autopilot/Level-0.json", R"([{"fly": true}])",
       "/autopilot/Level-0.json: step 0: unknown verb \"fly\""},
      {"sprites/huge.svg", hugeSvg,
       "/sprites/huge.svg: 20000 x 20000 px is larger than a sprite may be (2048 px per side)"},
      {"scenes/Map.json", hugeScene,
       "assets/scenes/Map.json: the file is 4.0 MiB; an asset or script file may be at most 4 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets a fresh copy; in a shared folder the file broken by an earlier case would add
    // its error to this one's count.
    assets_test::TempAssets files;
    CopyGameAssets(files);
    files.Write(c.file, c.content);
    std::ostringstream out;
    // A count of exactly 1 also shows that the untouched assets have no errors of their own and
    // that the broken file sets off no follow-on errors elsewhere.
    EXPECT_EQ(tools::CheckAssets(files.Root(), registry, out), 1) << out.str();
    // The text is searched for anywhere in the output, so a row can begin in the middle of a path,
    // as "/music/menu.mid" does, and can leave off the end of the message.
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().ends_with(": 1 error\n")) << out.str();
  }
}
