// The asset check over a folder of scenes and prefabs: every error printed once, the count returned.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/assets_TestComponents.h"
#include "tools/CheckAssets.h"

TEST(CheckAssets, ReportsEveryBrokenFileOnceAndCountsTheErrors) {
  assets_test::RegisterTestComponents();
  assets_test::TempAssets files;
  files.Write("prefabs/Good.json", R"({"objects": [{"name": "Good", "components": [{"type": "Probe"}]}]})");
  files.Write("prefabs/Bad.json", R"({"objects": [{"name": "Bad", "components": [{"type": "Probe", "count": "x"}]}]})");
  files.Write("scenes/Fine.json", R"({"objects": [{"prefab": "Good"}]})");
  files.Write("scenes/UsesBad.json", R"({"objects": [{"prefab": "Bad"}, {"name": "C", "components": [{"type": "Nope"}]}]})");

  std::ostringstream out;
  EXPECT_EQ(tools::CheckAssets(files.Root(), out), 3);
  EXPECT_EQ(out.str(),
            "assets/prefabs/Bad.json: Bad: Probe.count: expected an integer, got string\n"
            "assets/scenes/UsesBad.json: Bad: prefab: prefab \"Bad\" could not be loaded (errors of "
            "assets/prefabs/Bad.json above)\n"
            "assets/scenes/UsesBad.json: C: components[0]: unknown component type \"Nope\"\n"
            "Checked 2 scenes and 2 prefabs: 3 errors\n");

  std::ostringstream clean;
  files.Write("prefabs/Bad.json", R"({"objects": [{"name": "Bad"}]})");
  files.Write("scenes/UsesBad.json", R"({"objects": []})");
  EXPECT_EQ(tools::CheckAssets(files.Root(), clean), 0);
  EXPECT_EQ(clean.str(), "Checked 2 scenes and 2 prefabs: no errors\n");

  std::ostringstream missing;
  EXPECT_EQ(tools::CheckAssets(files.Root() / "nowhere", missing), 1);
}
