// Physics settings files: layer names, the collision matrix and their errors.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PhysicsTestKit.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

// The JSON itself must be well formed here, because nlohmann's parse throws on a syntax error
// before the settings code runs. "Physics.json" is only the label that starts each message; no
// file is opened.
std::optional<PhysicsSettings> ParseText(const char* text, std::string& error) {
  return PhysicsSettings::Parse(nlohmann::json::parse(text), "Physics.json", error);
}

// A pair may be given by names or by indices, and the two forms mix within one list. Ignoring is
// symmetric: listing layer 10 with 9 also answers for 9 with 10, and [9, 9] stops a layer from
// meeting itself. Pairs that aren't listed still collide.
TEST(PhysicsSettingsTest, NamesLayersAndIgnoresListedPairs) {
  std::string error;
  auto s = ParseText(R"({"layers": {"8": "PlayersObjects", "9": "Enemies", "10": "InvulnerablePlayer"},
                        "ignore": [["InvulnerablePlayer", "Enemies"], [9, 9]]})",
                     error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->LayerIndex("Default"), 0) << "built-in names stay";
  EXPECT_EQ(s->LayerIndex("Water"), 4);
  EXPECT_EQ(s->LayerIndex("Enemies"), 9);
  EXPECT_FALSE(s->Collide(10, 9));
  EXPECT_FALSE(s->Collide(9, 10));
  EXPECT_FALSE(s->Collide(9, 9));
  EXPECT_TRUE(s->Collide(8, 9));
  EXPECT_TRUE(s->Collide(0, 31));
  EXPECT_TRUE(s->queriesHitTriggers);
}

// Each row holds well-formed JSON with one wrong entry, and the message must give its place: the
// key for layers, the position for ignore pairs. Layer numbers run from 0 to 31, so 32 is the
// first one outside.
TEST(PhysicsSettingsTest, EveryBadEntryIsNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"([1, 2])", "Physics.json: top level: expected an object"},
      {R"({"layer": {}})", "Physics.json: layer: unknown key"},
      {R"({"layers": {"40": "Far"}})", "Physics.json: layers.\"40\": the key must be a layer index 0..31"},
      {R"({"layers": {"x": "Far"}})", "Physics.json: layers.\"x\": the key must be a layer index 0..31"},
      {R"({"layers": {"8": 3}})", "Physics.json: layers.\"8\": the name must be a string"},
      {R"({"layers": {"8": "Water"}})", "Physics.json: layers.\"8\": the name \"Water\" is already used by layer 4"},
      {R"({"ignore": [["Default", "Nowhere"]]})", "Physics.json: ignore[0]: unknown layer \"Nowhere\""},
      {R"({"ignore": [["Default"]]})", "Physics.json: ignore[0]: expected a pair of layers"},
      {R"({"ignore": [["Default", 32]]})", "Physics.json: ignore[0]: layer 32 is outside 0..31"},
      {R"({"ignore": {"a": 1}})", "Physics.json: ignore: expected an array"},
      {R"({"queriesHitTriggers": 1})", "Physics.json: queriesHitTriggers: expected true or false"},
  };
  for (const Case& c : cases) {
    // A fresh string for each row, so a message left by an earlier row can't satisfy this one.
    std::string error;
    EXPECT_FALSE(ParseText(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
  }
  std::string error;
  // Two mistakes in separate sections: the bad layer key must not stop the ignore list from being
  // checked.
  EXPECT_FALSE(ParseText(R"({"layers": {"99": "A"}, "ignore": [["B", "C"]]})", error));
  EXPECT_NE(error.find("layers.\"99\""), std::string::npos);
  EXPECT_NE(error.find("ignore[0]"), std::string::npos) << "all errors are collected: " << error;
}

// Load, unlike Parse above, is checked for its effect on the global layer names, so the test
// resets them after each successful load to keep them out of later checks and tests.
TEST(PhysicsSettingsTest, LoadPublishesLayerNamesAndReportsBrokenFiles) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nf_physics_settings_test";
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "Good.json").string(), bad = (dir / "Bad.json").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it. The leading comment line shows that comments are accepted in settings files.
  std::ofstream(good) << "// comment\n{\"layers\": {\"8\": \"PlayersObjects\"}, \"ignore\": []}\n";
  // The trailing comma inside "layers" is the syntax error, and it sits on the second line, which
  // the message must report.
  std::ofstream(bad) << "{\n  \"layers\": {\"8\": \"PlayersObjects\",}\n}\n";
  std::string error;
  ASSERT_TRUE(PhysicsSettings::Load(good, error)) << error;
  EXPECT_EQ(Layers::NameToLayer("PlayersObjects"), 8);
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  // Without this reset the name from the good file would still be there, and the -1 check below
  // would fail whatever the bad file did.
  Layers::ResetToDefaults();

  EXPECT_FALSE(PhysicsSettings::Load(bad, error));
  EXPECT_NE(error.find(bad + ": line 2"), std::string::npos) << error;
  EXPECT_EQ(Layers::NameToLayer("PlayersObjects"), -1) << "nothing is published from a broken file";
  EXPECT_FALSE(PhysicsSettings::Load((dir / "Missing.json").string(), error));
  EXPECT_NE(error.find("Missing.json"), std::string::npos);
  std::filesystem::remove_all(dir);

  // Loads the project's own settings file too, so a mistake in it fails here. The path is joined
  // by the compiler, so NF_SOURCE_DIR must be a string literal.
  ASSERT_TRUE(PhysicsSettings::Load(NF_SOURCE_DIR "/assets/settings/Physics.json", error)) << error;
  Layers::ResetToDefaults();
}

// Bullet, Coin and Ship have radius 0.5 and centres at most 0.6 apart, so every pair overlaps.
// Bullet and Coin stay silent purely because their layers are ignored, while Ship on layer 0 meets
// both.
TEST_F(PhysicsFixture, AppliedSettingsDecideWhichLayersMeet) {
  std::string error;
  auto s = PhysicsSettings::Parse(nlohmann::json::parse(R"({"layers": {"8": "Bullets", "9": "Coins"},
                                                            "ignore": [["Bullets", "Coins"]]})"),
                                  "Physics.json", error);
  ASSERT_TRUE(s) << error;
  world.ApplySettings(*s);
  Make("Bullet", {0, 0}, Body::None, true, 0.5f, 8);
  Make("Coin", {0.3f, 0}, Body::Kinematic, true, 0.5f, 9);
  Make("Ship", {-0.3f, 0}, Body::Dynamic, false, 0.5f, 0);
  Step();
  // The leading 1 is the step count, and each touching pair is journalled once from either side.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"1 Bullet TriggerEnter Ship", "1 Ship TriggerEnter Bullet",
                                                      "1 Coin TriggerEnter Ship", "1 Ship TriggerEnter Coin"}));
}

}  // namespace
}  // namespace physics_test
