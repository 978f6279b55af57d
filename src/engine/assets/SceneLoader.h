#pragma once
// Builds a scene from assets/scenes/NAME.json; installed as the SceneManager's SceneBuilder:
//
//   engine::SceneLoader loader(assets);
//   loader.SetContainerHook(...);                       // the application's DI set-up
//   runtime.Scenes().SetBuilder(loader.Builder());
//
// A scene file: {"installers": ["SceneContext#GameInstallers", ...], "objects": [roots...]} (object
// entries as ObjectTreeBuilder reads them). Steps: build every root detached, resolve references,
// resolve the installers (each "Path#Type" names a component), and only when the file had no
// errors at all move the roots into the scene (not yet loaded, so nothing is active) and set its path
// ("assets/scenes/NAME.json"). Then the container hook gets the installer components in file order
// to build the scene's container and inject its components; activation (Awake, OnEnable) is the
// SceneManager's, after the builder returns. Any error fails the load with every message, one per
// line. The loader must outlive the SceneManager that uses its builder.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine {

class AssetDatabase;
class Component;
class Scene;

class SceneLoader {
public:
  // false with a message fails the load.
  using ContainerHook =
      std::function<bool(Scene& scene, std::vector<Component*>& installers, std::string& error)>;

  explicit SceneLoader(AssetDatabase& assets) : assets_(assets) {}

  void SetContainerHook(ContainerHook hook) { containerHook_ = std::move(hook); }
  AssetDatabase& Assets() const { return assets_; }

  // The SceneBuilder: fills `scene` from the file named by scene.Name().
  bool Build(Scene& scene, std::string& error);
  SceneManager::SceneBuilder Builder() {
    return [this](Scene& scene, std::string& error) { return Build(scene, error); };
  }

  // Builds from JSON text labelled `fileLabel` (tests, fuzzing); the container hook runs only when
  // `runContainerHook`. Errors are appended, one per entry.
  bool BuildFromText(Scene& scene, std::string_view text, const std::string& fileLabel,
                     std::vector<std::string>& errors, bool runContainerHook = false);
  // Builds from a scene document made in code (a level expanded from its own file), labelled
  // `fileLabel` in messages; as BuildFromText otherwise.
  bool BuildFromJson(Scene& scene, const nlohmann::json& doc, const std::string& fileLabel,
                     std::vector<std::string>& errors, bool runContainerHook);
  // Loads the named scene into a throwaway scene without the container hook (the asset check).
  bool Check(std::string_view name, std::vector<std::string>& errors);

private:
  bool BuildNamed(Scene& scene, std::string_view name, std::vector<std::string>& errors,
                  bool runContainerHook);

  AssetDatabase& assets_;
  ContainerHook containerHook_;
};

}  // namespace engine
