/*
 * Owns the loaded scenes in load order, plus one persistent scene kept outside that list, and
 * takes them through building, activation and teardown. Loads by name, immediate or after a
 * frame's wait, meet in LoadNow, which needs a builder installed first. Unloads by name meet in
 * UnloadNow, which announces the scene, runs the hook and tears it down before removing it from
 * the list. CreateScene bypasses the builder, the after-load hook and OnSceneLoaded.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", &runtime)) {
  persistent_->persistent_ = true;
  persistent_->loaded_ = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
  while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  // The persistent scene is not in scenes_, so it is torn down here directly, without
  // OnSceneUnloading, and marked loaded again afterwards because Teardown clears that flag.
  if (persistent_ && (!persistent_->roots_.empty() || persistent_->container_)) {
    if (beforeUnload_) beforeUnload_(*persistent_);
    persistent_->Teardown();
    persistent_->loaded_ = true;
  }
}

Scene* SceneManager::LoadNow(const std::string& name, LoadSceneMode mode, std::string& error) {
  if (!builder_) {
    error = "no scene builder is installed";
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name, &runtime_);
  // Building comes before the unloading below, so a failed build returns with the current scenes
  // still loaded.
  if (!builder_(*scene, error)) return nullptr;
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  }
  Scene* s = scene.get();
  // Listed before activation, so GetScene already finds the scene while its objects wake up.
  scenes_.push_back(std::move(scene));
  s->MarkLoaded();
  if (afterLoad_) afterLoad_(*s);
  OnSceneLoaded.Raise(*s);
  return s;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  std::string error;
  Scene* s = LoadNow(std::string(name), mode, error);
  if (!s) Log::Error("Scene \"{}\" could not be loaded: {}", name, error);
  return s;
}

Task SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  co_await WaitForNextFrame();
  std::string error;
  Scene* s = LoadNow(name, mode, error);
  if (!s) throw std::runtime_error("Scene \"" + name + "\" could not be loaded: " + error);
}

Task SceneManager::UnloadSceneAsync(std::string name) {
  co_await WaitForNextFrame();
  if (!UnloadScene(name)) Log::Warning("Scene \"{}\" was not loaded; nothing to unload", name);
}

bool SceneManager::UnloadScene(std::string_view name) {
  Scene* s = GetScene(name);
  if (!s) return false;
  UnloadNow(s);
  return true;
}

Scene* SceneManager::CreateScene(std::string name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  }
  scenes_.push_back(std::make_unique<Scene>(std::move(name), &runtime_));
  Scene* s = scenes_.back().get();
  s->MarkLoaded();
  return s;
}

void SceneManager::UnloadNow(Scene* scene) {
  if (!scene) return;
  OnSceneUnloading.Raise(*scene);
  if (beforeUnload_) beforeUnload_(*scene);
  scene->Teardown();
  // Searched for only now, since the callbacks and the teardown above may have changed the list
  // and made an earlier iterator invalid.
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
    if (it->get() == scene) {
      // Keep the Scene alive until erased from the list, so look-ups during teardown still work.
      std::unique_ptr<Scene> dying = std::move(*it);
      scenes_.erase(it);
      return;
    }
  }
}

// Stricter than GetScene: a scene whose Teardown has cleared loaded_ no longer counts, and the
// persistent scene is not considered.
bool SceneManager::IsLoaded(std::string_view nameOrPath) const {
  for (auto& s : scenes_)
    if (s->loaded_ && (s->Name() == nameOrPath || s->Path() == nameOrPath)) return true;
  return false;
}

Scene* SceneManager::GetScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->Name() == name || s->Path() == name) return s.get();
  if (persistent_ && persistent_->Name() == name) return persistent_.get();
  return nullptr;
}

Scene* SceneManager::ActiveScene() const { return scenes_.empty() ? persistent_.get() : scenes_.front().get(); }

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

Scene& SceneManager::PersistentScene() { return *persistent_; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->Parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; {} has a parent", object->Name());
    return;
  }
  Scene* from = object->GetScene();
  if (!from || from == persistent_.get()) return;
  // Stays empty when DetachRoot does not find the object among the roots, and then nothing moves.
  // InsertRoot is used instead of AddRoot, so the move itself does not refresh activation.
  std::unique_ptr<GameObject> holder;
  from->DetachRoot(object, holder);
  if (holder) persistent_->InsertRoot(std::move(holder), -1);
}

}  // namespace engine
