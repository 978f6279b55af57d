#include <optional>

#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/SortingLayers.h"

namespace fuzz {

// Input: a Physics.json, then optionally a NUL and a SortingLayers.json. Loading physics settings
// publishes their layer names for the whole process, so the game's own names are put back after
// each input (other targets replayed in the same process rely on them).
int LayerSettings(const uint8_t* data, size_t size) {
  static ScratchFolder folder("layer-settings");
  static const std::optional<engine::PhysicsSettings> game = [] {
    std::string error;
    return engine::PhysicsSettings::Load((engine::AssetDatabase::DefaultRoot() / "settings/Physics.json").string(),
                                         error);
  }();
  auto [physicsText, layersText] = ScratchFolder::SplitAtNul(data, size);
  folder.Write("Physics.json", physicsText);
  folder.Write("SortingLayers.json", layersText);
  std::string error;
  auto physics = engine::PhysicsSettings::Load((folder.Path() / "Physics.json").string(), error);
  if (!physics && error.empty()) __builtin_trap();
  if (physics) {
    for (int a = 0; a < engine::PhysicsSettings::kLayerCount; ++a)
      if (physics->Collide(a, (a * 7) % engine::PhysicsSettings::kLayerCount) !=
          physics->Collide((a * 7) % engine::PhysicsSettings::kLayerCount, a))
        __builtin_trap();  // the collision matrix is symmetric
    if (game) game->PublishLayerNames();
  }
  if (layersText) {
    engine::SortingLayers layers;
    if (!layers.Load(folder.Path() / "SortingLayers.json", error) && error.empty()) __builtin_trap();
    if (layers.IndexOf(engine::SortingLayers::kDefault) != layers.DefaultIndex()) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz
