// Every level keeps to the broken-meteor spawner's ten prepared pieces: a level file places at most
// ten meteors in all (counting copies), so the pool is never asked for an eleventh, and a level
// with meteors has a spawner to break them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/enemies/BrokenMeteorSpawner.h"

namespace {

struct Counts {
  int meteors = 0;
  int spawners = 0;
};

void CountSpawns(const nlohmann::json& spawns, Counts& counts) {
  if (!spawns.is_array()) return;
  for (const nlohmann::json& s : spawns) {
    const int copies = s.value("count", 1);
    const std::string prefab = s.value("prefab", "");
    if (prefab == "Enemies/Meteor") counts.meteors += copies;
    if (prefab == "Enemies/BrokenMeteorSpawner") counts.spawners += copies;
    if (s.contains("spawns")) {
      Counts inner;
      CountSpawns(s["spawns"], inner);
      counts.meteors += copies * inner.meteors;
      counts.spawners += copies * inner.spawners;
    }
  }
}

TEST(MeteorBudgetTest, NoLevelPlacesMoreMeteorsThanTheSpawnerPrepares) {
  const std::filesystem::path folder = std::filesystem::path(NF_SOURCE_DIR) / "assets/levels";
  int levelsWithMeteors = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 11 || name.substr(name.size() - 11) != ".level.json") continue;
    SCOPED_TRACE(name);
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false,
                                                     /*ignore_comments=*/true);
    ASSERT_FALSE(doc.is_discarded());
    Counts counts;
    for (const nlohmann::json& wave : doc.value("waves", nlohmann::json::array()))
      CountSpawns(wave.value("spawns", nlohmann::json::array()), counts);
    EXPECT_LE(counts.meteors, game::BrokenMeteorSpawner::kPreparedBrokenMeteors);
    if (counts.meteors > 0) {
      ++levelsWithMeteors;
      EXPECT_EQ(counts.spawners, 1) << "one spawner breaks the level's meteors";
    }
  }
  EXPECT_GT(levelsWithMeteors, 0) << "the meteor levels were not found in " << folder;
}

}  // namespace
