#pragma once
// Loads scenes by name as the only scene or in addition, immediately or in the background
// (completing on a later frame), and unloads them. A persistent scene holds the objects kept across
// loads; it is never unloaded by a single-mode load.
//
// Building a scene's content (objects, container, injection) is delegated to a SceneBuilder that the
// asset layer provides; activation (Awake, OnEnable) happens here, after the build, followed by the
// scene-loaded callback (where the container's start-up hooks run).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
  // Fills `scene` (named already); returns false with a message on failure.
  using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
  using SceneHook = std::function<void(Scene& scene)>;

  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  // Runs after a scene is activated (the container's start-up hooks) and before it is torn down.
  void SetHooks(SceneHook afterLoad, SceneHook beforeUnload) {
    afterLoad_ = std::move(afterLoad);
    beforeUnload_ = std::move(beforeUnload);
  }
  // Tells whether a scene of that name can be loaded (used for clear errors up front).
  void SetExistsCheck(std::function<bool(std::string_view)> exists) { exists_ = std::move(exists); }
  bool SceneExists(std::string_view name) const { return exists_ ? exists_(name) : false; }

  // Immediate load. Returns the scene, or nullptr after logging an error naming the scene.
  Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Background load: completes on a later frame with the scene loaded. Faults (throws into the
  // awaiter) with a message naming the scene when it cannot be loaded.
  Task LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
  Task UnloadSceneAsync(std::string name);
  bool UnloadScene(std::string_view name);

  // A scene made in code (tests, tools): empty, loaded at once.
  Scene* CreateScene(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);

  bool IsLoaded(std::string_view nameOrPath) const;
  Scene* GetScene(std::string_view name) const;
  Scene* ActiveScene() const;  // the first non-persistent scene loaded, else the persistent one
  std::vector<Scene*> LoadedScenes() const;  // load order, the persistent scene last
  // The same without allocating, for per-frame walks: index 0..SceneCount()-1, persistent last.
  size_t SceneCount() const { return scenes_.size() + 1; }
  Scene* SceneAt(size_t i) const { return i < scenes_.size() ? scenes_[i].get() : persistent_.get(); }
  Scene& PersistentScene();
  // Moves a root object into the persistent scene.
  void DontDestroyOnLoad(GameObject* object);

  // Raised after a scene is loaded and started, and before a scene is unloaded.
  Event<Scene&> OnSceneLoaded;
  Event<Scene&> OnSceneUnloading;

  void UnloadAll();  // shutdown: every scene, the persistent one last

private:
  Scene* LoadNow(const std::string& name, LoadSceneMode mode, std::string& error);
  void UnloadNow(Scene* scene);

  Runtime& runtime_;
  SceneBuilder builder_;
  SceneHook afterLoad_, beforeUnload_;
  std::function<bool(std::string_view)> exists_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
};

}  // namespace engine
