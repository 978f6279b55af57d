#pragma once
// The tables of the level-file format, read from assets/levels/format.json: the spawn field (every
// spawn position of a level must lie inside it) and the link kinds a spawn may name. A link kind is
// a spawn key ("feeds", "marks", ...) whose value names other spawns of the same wave; each name
// becomes a reference written into one field of the spawn's own components, so a new kind of link
// is a line in the file, not code.
//
// Loaded once per LevelSceneBuilder; immutable afterwards.
#include <map>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace game {

class LevelFormat {
public:
  static constexpr const char* kFolder = "levels";            // under the assets folder
  static constexpr const char* kSuffix = ".level.json";       // NAME.level.json per level
  static constexpr const char* kFile = "levels/format.json";  // these tables

  struct Link {
    // Each "[Sub/Path#]Type.field" receives one of the linked names, in order (a bound pair names
    // two spawns and sets two fields).
    std::vector<std::string> fields;
    // Appended as "#type" to a linked name that names no component itself ("" = the object).
    std::string type;
  };

  // World units.
  float xMin = -3.6f, xMax = 3.6f, yMin = -5.4f, yMax = 12.0f;
  std::map<std::string, Link, std::less<>> links;

  // Reads kFile; a missing file leaves the defaults and no links. Errors name the file and field.
  bool Load(const engine::AssetDatabase& assets, std::vector<std::string>& errors);
};

}  // namespace game
