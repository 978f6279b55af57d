/*
 * Keeps a scene's root objects and background routines from first insertion to teardown. Roots
 * enter through InsertRoot, which takes ownership and stamps the scene on the whole tree; AddRoot
 * then refreshes activation, while MarkLoaded does so for roots put in before the scene was
 * loaded. Forget hands routines to the runtime's scheduler and keeps the unfinished ones, so that
 * Teardown can retire them before the objects they may use are destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Scheduler.h"

namespace engine {

Scene::Scene(std::string name, Runtime* runtime) : name_(std::move(name)), path_(name_), runtime_(runtime) {}

Scene::~Scene() {
  if (!roots_.empty() || !tasks_.empty()) Teardown();
}

GameObject* Scene::CreateObject(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  InsertRoot(std::move(root), -1);
  raw->RefreshActivation();
  return raw;
}

void Scene::InsertRoot(std::unique_ptr<GameObject> root, int index) {
  root->parent_ = nullptr;
  root->SetSceneRecursive(this);
  // With three roots, index 1 inserts before the second, while -1 or 3 appends.
  if (index < 0 || static_cast<size_t>(index) >= roots_.size()) roots_.push_back(std::move(root));
  else roots_.insert(roots_.begin() + index, std::move(root));
}

void Scene::DetachRoot(GameObject* root, std::unique_ptr<GameObject>& out) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == root) {
      out = std::move(*it);
      roots_.erase(it);
      return;
    }
  }
}

// For "Canvas/Panel/PlayButton" the root must be named Canvas and the rest is searched below it;
// if that fails the loop goes on, since a later root may share the name.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->Name() == first) {
      if (slash == std::string_view::npos) return r.get();
      if (GameObject* o = r->Find(path.substr(slash + 1))) return o;
    }
  }
  return nullptr;
}

void Scene::Forget(Task task) {
  if (!task.Valid()) return;
  if (!runtime_) {
    Log::Warning("A routine was forgotten into scene {} which has no runtime; it does not run", name_);
    return;
  }
  std::erase_if(tasks_, [](const Task& t) { return t.Done(); });
  runtime_->GetScheduler().Start(task);
  // A routine that already finished inside Start needs no retiring later, so it is not kept.
  if (!task.Done()) tasks_.push_back(std::move(task));
}

void Scene::MarkLoaded() {
  loaded_ = true;
  // A root may move to another scene (kept across loads) or die while the roots before it wake up,
  // so walk a snapshot of handles rather than the live list.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(roots_.size());
  for (auto& r : roots_) roots.emplace_back(r.get());
  for (Ref<GameObject>& r : roots)
    if (GameObject* o = r.Get(); o && o->GetScene() == this) o->RefreshActivation();
}

void Scene::Teardown() {
  if (runtime_) {
    for (Task& t : tasks_)
      if (!t.Done()) runtime_->GetScheduler().Retire(std::move(t));
  }
  tasks_.clear();
  // Everything leaves the world first (OnDisable), then dies (OnDestroy), root by root.
  for (size_t i = roots_.size(); i-- > 0;) roots_[i]->DestroyNow();
  loaded_ = false;
  roots_.clear();
  container_.reset();
}

void Task::Forget(Scene& scene) { scene.Forget(std::move(*this)); }

}  // namespace engine
