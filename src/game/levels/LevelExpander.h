#pragma once
// Turns a level file (assets/levels/NAME.level.json, format in assets/levels/README.md) into the
// scene document the engine's loader builds: the level's record stays out of it, its waves become
// objects under "Waves" switched on by one WaveEnabler, each spawn an object (a prefab instance
// with overrides, a group, a path group) named by its local id, and every local name (links, "@"
// references) an absolute path inside the scene. Nothing is built here; the engine does that from
// the document, so level scenes load exactly like hand-written ones.
//
// Every problem is reported, each as "FILE: wave "W" spawn "ID": FIELD: what is wrong", and a
// document with problems is not returned. The expander reads prefab templates through the asset
// database (to check that "laserer/Emitter/Laser" exists), so the database must be the one the
// scene is later built with.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace game {

class LevelFormat;
struct LevelBookmark;
struct LevelSettings;

class LevelExpander {
public:
  LevelExpander(engine::AssetDatabase& assets, const LevelFormat& format)
      : assets_(assets), format_(format) {}

  // The keys of a level file that are not fields of its LevelSettings record.
  static bool IsLayoutKey(std::string_view key);
  // Reads the record (every key that is not a layout key) into `out`; "duration" must be given.
  static bool ReadRecord(const nlohmann::json& doc, const std::string& label, LevelSettings& out,
                         std::vector<std::string>& errors);
  // The waves' names and start times in file order, as far as they can be read (for bookmarks and
  // autopilots; Expand reports what is wrong with them).
  struct WaveMark {
    std::string name;
    int at = 0;
  };
  static std::vector<WaveMark> Waves(const nlohmann::json& doc);
  // The autopilot plan ("autopilot": [{"wave": NAME, "at": s, "x": number | "left" | "right"}]): every
  // move names a wave of the level, a time from 0 and a target; problems appended to `errors`.
  static bool CheckPlan(const nlohmann::json& doc, const std::string& label,
                        std::vector<std::string>& errors);

  // Expands the level `level` whose file is labelled `label`. With a bookmark, the waves before its
  // wave are left out and its wave's start time is taken off every later wave (null: the whole
  // level). False with every problem appended to `errors`.
  bool Expand(const nlohmann::json& doc, const std::string& level, const std::string& label,
              const LevelBookmark* bookmark, nlohmann::json& scene, std::vector<std::string>& errors);

private:
  engine::AssetDatabase& assets_;
  const LevelFormat& format_;
};

}  // namespace game
