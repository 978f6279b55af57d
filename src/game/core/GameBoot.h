#pragma once
// The game's single entry point for the program: which components scene files may name, how the
// application container is built, where the game starts, the settings reports, and how each scene's
// container is built, started and torn down.
//
// Containers: the application container is built once from its installers (ProjectInstaller, then
// GameSettingsInstaller; the achievement and score installers follow them). Every scene gets a
// container of its own whose parent is the application container, except the level scenes loaded
// on top of "Game" ("Level-N", "CandyLevel", "IntroLevel"), whose parent is the container of the
// loaded "Game" scene, so level content sees the ship and the interface that "Game" binds.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
class Component;
class ComponentRegistry;
class DiContainer;
class Input;
class KeyValueStore;
class Runtime;
class Scene;
class SceneLoader;
class SceneManager;
}  // namespace engine

namespace game {

class LevelSceneBuilder;
struct LevelBookmark;

// What the program hands the game. All of it outlives the application container.
struct EngineServices {
  engine::Runtime& runtime;
  engine::KeyValueStore& store;
  engine::Input& input;
  std::filesystem::path assetsDir;  // the folder holding scenes/, settings/, ...
  bool touchChosen = false;         // --touch: steer with the touch controller on desktop too
  // Where the application's own objects (prompts, transition screen) come from; without it (tests,
  // benchmarks) the run has neither.
  engine::AssetDatabase* assets = nullptr;
  LevelBookmark* bookmark = nullptr;    // --wave: bound in the application container when given
  std::filesystem::path musicCacheDir;  // rendered music is kept here; empty: rendered every run
};

class GameBoot {
public:
  // Every component type of the game that scene and prefab files may name.
  static void RegisterComponents(engine::ComponentRegistry& registry);

  // The prefab holding the objects placed with the application installer: the prompts and the
  // transition screen, made once into the persistent scene.
  static constexpr const char* kAppRootPrefab = "AppRoot/AppRoot";

  // Binds the engine's services (Runtime, SceneManager, Time, KeyValueStore, Input; each only if the
  // program has not bound it already), loads the game settings from services.assetsDir, makes the
  // application's own objects (when services.assets is given) and runs the application installers
  // in order. The caller then calls app.Start().
  // Throws std::runtime_error listing every problem (file and field) when the settings cannot be
  // loaded, and engine::DiError on a wiring fault.
  static void InstallApplicationContainer(engine::DiContainer& app, EngineServices& services);

  // The scene the game starts in (it holds the LoadingScreenController).
  static const char* FirstSceneName();

  // `nebula-ferry report income|cost`: writes the report's lines to `out` and returns 0; returns 2
  // after logging an error for an unknown report or settings that cannot be loaded.
  static int Report(const std::string& which, const std::filesystem::path& assetsDir, std::ostream& out);

  // Call once the scene's objects exist and their references are resolved, before the scene is
  // activated. Creates the scene's container (parent as above), injects and runs each installer
  // component in order (each must also be an engine::Installer), then injects every other
  // component of the scene, inactive ones included, and stores the container in the scene.
  // Returns false with `error` naming the scene and the problem; the scene must then not load.
  static bool BuildSceneContainer(engine::Scene& scene, const std::vector<engine::Component*>& installers,
                                  engine::DiContainer& app, std::string& error);
  // Wires scene loading to the game's containers: every scene the loader builds gets its container
  // (BuildSceneContainer), copies made at run time land in the active scene and are injected from
  // its container like the scene's own objects, and the manager starts and disposes the
  // containers around each scene's life. The program and the benchmarks set scenes up this way;
  // undo the copy defaults with engine::SetInstantiateDefaults({}, {}) before the manager goes.
  // With `levels`, scenes that have a level file are expanded from it (the program's way).
  static void WireSceneLoading(engine::SceneLoader& loader, engine::SceneManager& scenes,
                               engine::DiContainer& app, LevelSceneBuilder* levels = nullptr);
  // After the scene is activated: runs the container's start-up hooks (errors are logged).
  static void StartSceneContainer(engine::Scene& scene);
  // Before the scene is torn down: runs the container's tear-down hooks.
  static void DisposeSceneContainer(engine::Scene& scene);
};

}  // namespace game
