#pragma once
// The asset check behind `nebula-ferry check-assets`: loads every prefab and every scene under an
// asset folder, as the game would (without building DI containers), and prints each load error once
// ("assets/scenes/Map.json: Canvas/Panel/Play: Button.interactable: expected a boolean, got string"),
// then one summary line. Returns the number of distinct errors (0: every asset loads).
//
// Component types come from the registry given, by default engine::ComponentRegistry::Default():
// register every module's components (and name the physics layers) before calling it.
#include <filesystem>
#include <ostream>

namespace engine {
class ComponentRegistry;
}

namespace tools {

int CheckAssets(const std::filesystem::path& assetsDir, std::ostream& out);
int CheckAssets(const std::filesystem::path& assetsDir, const engine::ComponentRegistry& registry, std::ostream& out);

}  // namespace tools
