#pragma once
// The asset check behind `nebula-ferry check-assets`: reads every file the game loads, each with the
// loader the game uses for it, and prints each load error once ("assets/scenes/Map.json:
// Canvas/Panel/Play: Button.interactable: expected a boolean, got string"), then one summary line.
// The files: settings (Physics.json, SortingLayers.json, GameSettings.json and every level file,
// named by the settings or not), prefabs, scenes, sprites and their sidecars, animation clips and
// controllers, sound recipes, MIDI songs (a trial load through FluidSynth) and the autopilot play
// scripts. Returns the number of distinct errors (0: every asset loads).
//
// Physics.json is read first and publishes its layer names, since scenes name layers. Component
// types come from the registry given, by default engine::ComponentRegistry::Default(): register
// every module's components before calling it.
#include <filesystem>
#include <ostream>

namespace engine {
class ComponentRegistry;
}

namespace tools {

int CheckAssets(const std::filesystem::path& assetsDir, std::ostream& out);
int CheckAssets(const std::filesystem::path& assetsDir, const engine::ComponentRegistry& registry, std::ostream& out);

}  // namespace tools
