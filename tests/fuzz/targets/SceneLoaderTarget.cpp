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
};
}  // namespace

int SceneLoader(const uint8_t* data, size_t size) {
  static World world;
  engine::Scene scene("Fuzz", &world.runtime);
  std::vector<std::string> errors;
  bool ok = world.loader.BuildFromText(scene, std::string_view(reinterpret_cast<const char*>(data), size),
                                       "assets/scenes/Fuzz.json", errors);
  if (!ok && errors.empty()) __builtin_trap();  // a failed load must always say why
  return 0;
}

}  // namespace fuzz
