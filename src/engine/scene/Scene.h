#pragma once
// A loaded scene: its root objects, its dependency-injection container and the routines forgotten
// into it. Unloading destroys the objects, ends the routines and disposes the container.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"

namespace engine {

class Runtime;
class DiContainer;

class Scene {
public:
  Scene(std::string name, Runtime* runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Asset path of the scene file ("assets/scenes/Map.json"); the name for scenes made in code.
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  Runtime* GetRuntime() const { return runtime_; }
  bool IsLoaded() const { return loaded_; }
  bool IsPersistent() const { return persistent_; }

  // Creates an empty root object (active at once when the scene is loaded).
  GameObject* CreateObject(std::string name);
  // Adopts a detached object tree as a root; it activates when the scene is loaded.
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // Object by path from the roots: "Canvas/Panel/PlayButton".
  GameObject* Find(std::string_view path) const;

  DiContainer* Container() const { return container_.get(); }
  void SetContainer(std::shared_ptr<DiContainer> c) { container_ = std::move(c); }

  // Scene scope: the routine ends when the scene unloads.
  void Forget(Task task);
  size_t ForgottenTasks() const { return tasks_.size(); }

private:
  friend class SceneManager;
  friend class GameObject;
  friend class Runtime;
  friend void DestroyImmediate(GameObject*);

  void MarkLoaded();  // activates the roots
  void Teardown();    // destroys everything, in reverse root order
  void DetachRoot(GameObject* root, std::unique_ptr<GameObject>& out);
  void InsertRoot(std::unique_ptr<GameObject> root, int index);

  std::string name_;
  std::string path_;
  Runtime* runtime_;
  bool loaded_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::shared_ptr<DiContainer> container_;
  std::vector<Task> tasks_;
};

}  // namespace engine
