/*
 * Keeps the object tree, its ownership and its activation state in step. RefreshActivation
 * compares ComputeActive with the cached activeInHierarchy_ and passes a change on to the
 * components, then down to the children. SetParent moves the owning pointer between child lists
 * and scene roots before it refreshes. Destroy either queues the object with the runtime or
 * destroys it at once, and DestroyNow runs the callbacks before the memory is freed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

// The transform takes slot 0, which AttachComponent overwrites when it swaps transforms.
// RemoveComponentNow refuses to remove it, so the slot stays put.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so no component outlives the children it may point into.
  children_.clear();
  components_.clear();
}

Runtime* GameObject::GetRuntime() const { return scene_ ? scene_->GetRuntime() : nullptr; }

// Reads the parent's cached flag instead of walking up the tree, so a parent must be refreshed
// before its children.
bool GameObject::ComputeActive() const {
  if (!activeSelf_ || !Alive()) return false;
  if (!scene_ || !scene_->IsLoaded()) return false;
  return parent_ ? parent_->activeInHierarchy_ : true;
}

// Under an inactive parent only activeSelf_ changes: ComputeActive gives false before and after,
// so no callback runs.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void GameObject::RefreshActivation() {
  bool now = ComputeActive();
  if (now == activeInHierarchy_) return;
  // Stored before any callback, because children compute their state from this flag and a nested
  // SetActive compares against it.
  activeInHierarchy_ = now;
  // Index loops: callbacks may add components or children, or flip this object back.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now) c->Activate();
    else c->Deactivate();
    if (activeInHierarchy_ != now) return;  // a callback changed our state; that call finished the job
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshActivation();
    if (activeInHierarchy_ != now) return;
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Leaves out untouched when the child is not in the list; SetParent detects a missing owner by
// that null.
void GameObject::DetachChild(GameObject* child, std::unique_ptr<GameObject>& out) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      out = std::move(*it);
      children_.erase(it);
      return;
    }
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused as
  // well.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot make {} a child of its own descendant {}", name_, parent->name_);
      return;
    }
  }
  // World placement must be read before the move, since afterwards the same local values resolve
  // against the new parent.
  Vec3 pos = transform_->Position();
  float rot = transform_->Rotation();
  Vec3 scale = transform_->LossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) parent_->DetachChild(this, self);
  else if (scene_) scene_->DetachRoot(this, self);
  if (!self) {
    Log::Error("{} has no owner yet and cannot be moved; add it to a scene or a parent first", name_);
    return;
  }
  Scene* targetScene = parent ? parent->scene_ : scene_;
  parent_ = parent;
  SetSceneRecursive(targetScene);
  if (parent) parent->children_.push_back(std::move(self));
  else if (targetScene) targetScene->InsertRoot(std::move(self), -1);

  if (worldPositionStays) {
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
    if (parent) {
      Vec3 ps = parent->transform().LossyScale();
      // Local scale is world scale divided by the parent's: 6 under a parent scaled 3 gives 2. An
      // axis where the parent's scale is nearly zero keeps the undivided value, which avoids
      // dividing by zero.
      auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
      transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    } else {
      transform_->SetLocalScale(scale);
    }
  }
  RefreshActivation();
}

int GameObject::SiblingIndex() const {
  // With neither parent nor scene, children_ only serves as a list to search; the object is not in
  // it, so the result is 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->Roots() : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  int cur = SiblingIndex();
  int last = static_cast<int>(list->size()) - 1;
  index = std::clamp(index, 0, last);
  if (cur == index) return;
  std::unique_ptr<GameObject> self = std::move((*list)[static_cast<size_t>(cur)]);
  list->erase(list->begin() + cur);
  // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves B
  // C D, then gives B C A D.
  list->insert(list->begin() + index, std::move(self));
}

// Takes the first child with a matching name at each step and does not backtrack: with two
// children named A, "A/B" fails if only the second has a B. Empty and "." parts are skipped, so
// "A//B" equals "A/B" and an empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    for (auto& c : cur->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

// The walk starts at the object itself, so an object counts as a child of itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, uint32_t callbackMask) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->callbackMask_ = callbackMask;
  if (auto* t = dynamic_cast<Transform*>(raw)) {
    // Swapping the transform (a RectTransform for interface objects): the old one leaves the world
    // properly first, so no runtime list or start queue keeps a pointer to it.
    Transform* old = transform_;
    old->Deactivate();
    old->destroyed_ = true;
    old->MarkDead();
    t->CopyFrom(*old);
    // Overwriting slot 0 frees the old transform, so its values have to be copied before this.
    components_[0] = std::move(c);
    transform_ = t;
    if (activeInHierarchy_) t->Activate();
    return raw;
  }
  components_.push_back(std::move(c));
  // On an inactive object, Awake and OnEnable wait until the object becomes active.
  if (activeInHierarchy_) raw->Activate();
  return raw;
}

void GameObject::RemoveComponentNow(Component* c) {
  if (!c || c == transform_) return;
  c->Deactivate();
  if (c->awoken_ && !c->destroyed_) {
    // Set before the callback, so while OnDestroy runs GetComponent no longer finds the component
    // and SetEnabled cannot activate it again.
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  c->MarkDead();
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}


void GameObject::DestroyNow() {
  if (!Alive()) return;
  pendingDestroy_ = true;
  // First every OnDisable (the object leaves the world), then every OnDestroy, then death.
  bool wasActive = activeSelf_;
  // Forcing the flag off makes RefreshActivation run OnDisable through the active part of the
  // tree. The earlier value is then put back, so OnDestroy handlers can still read it from
  // ActiveSelf.
  activeSelf_ = false;
  RefreshActivation();
  activeSelf_ = wasActive;
  std::vector<GameObject*> stack{this};
  std::vector<GameObject*> order;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Pushing in reverse makes children pop in sibling order, parents first. For a root with
    // children A and B, where A has a child C, the order is root, A, C, B.
    for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
  }
  for (GameObject* o : order) {
    o->pendingDestroy_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->StopAllRoutines();
      // A component that never ran Awake gets no OnDestroy, but is still flagged destroyed below.
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
    }
  }
  // A separate pass, so OnDestroy has run across the whole tree before this loop marks any of it
  // dead.
  for (GameObject* o : order) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
}

void Destroy(GameObject* object) {
  if (!object || !object->Alive() || object->PendingDestroy()) return;
  // Without a runtime, or once it is shutting down, the object is not queued but destroyed at
  // once.
  if (Runtime* rt = object->GetRuntime(); rt && !rt->Shutdown()) {
    rt->QueueDestroy(object);
    return;
  }
  DestroyImmediate(object);
}

void Destroy(Component* component) {
  if (!component || !component->Alive()) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead");
    return;
  }
  if (Runtime* rt = component->GetRuntime(); rt && !rt->Shutdown()) {
    rt->QueueDestroy(component);
    return;
  }
  if (GameObject* go = component->GetGameObject()) go->RemoveComponentNow(component);
}

void DestroyImmediate(GameObject* object) {
  if (!object || !object->Alive()) return;
  object->DestroyNow();
  std::unique_ptr<GameObject> holder;
  if (object->Parent()) object->Parent()->DetachChild(object, holder);
  else if (object->GetScene()) object->GetScene()->DetachRoot(object, holder);
  // holder frees the tree here; an object with no owner belongs to whoever created it
}

}  // namespace engine
