#include <string>
#include <string_view>
#include <vector>

#include "FuzzTargets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Scene.h"
#include "game/levels/LevelSceneBuilder.h"
#include "tools/AllComponents.h"

namespace fuzz {

namespace {
struct World {
  World() {
    engine::Log::SetConsoleEnabled(false);
    tools::RegisterAllComponents(engine::ComponentRegistry::Default());
    std::string err;
    engine::PhysicsSettings::Load((engine::AssetDatabase::DefaultRoot() / "settings/Physics.json").string(), err);
  }
  engine::Runtime runtime;
  engine::AssetDatabase assets;  // the game's own assets, so prefab references can resolve
  engine::SceneLoader loader{assets};
  game::LevelSceneBuilder levels{loader};
};
}  // namespace

// Each input is read both as a scene file and as a level file (expanded, then built).
int SceneLoader(const uint8_t* data, size_t size) {
  static World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    engine::Scene scene("Fuzz", &world.runtime);
    std::vector<std::string> errors;
    bool ok = world.loader.BuildFromText(scene, text, "assets/scenes/Fuzz.json", errors);
    if (!ok && errors.empty()) __builtin_trap();  // a failed load must always say why
  }
  engine::Scene level("Level-Fuzz", &world.runtime);
  std::vector<std::string> errors;
  bool ok = world.levels.BuildFromText(level, text, "assets/levels/Level-Fuzz.level.json", errors);
  if (!ok && errors.empty()) __builtin_trap();
  return 0;
}

}  // namespace fuzz
