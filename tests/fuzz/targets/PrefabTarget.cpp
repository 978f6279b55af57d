#include <string>

#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CloneContext.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "tools/AllComponents.h"

namespace fuzz {

namespace {
// An asset folder whose prefabs/Fuzz.json is the input and whose every other file is the game's
// own (linked), so the input may name the game's prefabs, sprites, sounds and songs.
struct PrefabWorld {
  PrefabWorld() {
    engine::Log::SetConsoleEnabled(false);
    tools::RegisterAllComponents(engine::ComponentRegistry::Default());
    const std::filesystem::path game = engine::AssetDatabase::DefaultRoot();
    std::string error;
    engine::PhysicsSettings::Load((game / "settings/Physics.json").string(), error);
    std::error_code ec;
    std::filesystem::create_directories(folder.Path() / "prefabs", ec);
    for (const auto& entry : std::filesystem::directory_iterator(game)) {
      const std::filesystem::path name = entry.path().filename();
      if (name != "prefabs") std::filesystem::create_directory_symlink(entry.path(), folder.Path() / name, ec);
    }
    for (const auto& entry : std::filesystem::directory_iterator(game / "prefabs"))
      std::filesystem::create_symlink(entry.path(), folder.Path() / "prefabs" / entry.path().filename(), ec);
  }
  ScratchFolder folder{"prefab"};
};
}  // namespace

// Input: a prefab file. A template that loads is copied as Instantiate copies it, detached (no
// scene, nothing wakes), with its references remapped.
int Prefab(const uint8_t* data, size_t size) {
  static PrefabWorld world;
  world.folder.Write("prefabs/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::AssetDatabase assets(world.folder.Path());
  std::string error;
  engine::GameObject* tmpl = assets.Prefab("Fuzz", error);
  if (!tmpl) {
    if (error.empty()) __builtin_trap();  // a refused prefab must always say why
    return 0;
  }
  engine::CloneContext map;
  auto copy = engine::CloneDetached(*tmpl, assets.Registry(), map);
  if (!copy) __builtin_trap();
  return 0;
}

}  // namespace fuzz
