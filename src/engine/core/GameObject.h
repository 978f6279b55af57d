#pragma once
// A node of a scene: name, layer (0–31), active-self flag, children and components. The object owns
// its children and its components; the scene owns its root objects. Every object has a Transform
// (a RectTransform for interface objects) as its first component.
//
// Activation: active in hierarchy = active self, every ancestor active, and the object sits in a
// loaded scene. Becoming active calls Awake (first time) and OnEnable on each component, then on the
// children; becoming inactive calls OnDisable and stops the routines of every component below.
// Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;
void DestroyImmediate(GameObject* object);
void Destroy(Component* component);

class GameObject : public Object {
public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer & 31; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Transform* GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  Runtime* GetRuntime() const;

  // Hierarchy.
  GameObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t i) const { return children_[i].get(); }
  // Moves this object under `parent` (nullptr: a root of its scene), keeping its world placement
  // when `worldPositionStays`. Activation follows the new parent.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Descendant by relative path "A/B"; nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // Path from the scene root, "Root/Child/Leaf".
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  // Components.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AttachComponent(std::move(c), CallbackMaskOf<T>());
    return raw;
  }
  // Adds a component created elsewhere (the asset loader). A Transform-derived component replaces
  // the object's transform.
  Component* AttachComponent(std::unique_ptr<Component> c, uint32_t callbackMask);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) if (!t->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) if (!t->destroyed_) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destruction is deferred to the end of the frame when the object is in a running scene.
  bool PendingDestroy() const { return pendingDestroy_; }

private:
  friend class Scene;
  friend class Runtime;
  friend class Component;
  friend void DestroyImmediate(GameObject*);
  friend void Destroy(Component*);

  void SetSceneRecursive(Scene* scene);
  void RefreshActivation();  // recomputes activeInHierarchy_ and runs the callbacks of the change
  bool ComputeActive() const;
  void DetachChild(GameObject* child, std::unique_ptr<GameObject>& out);
  void DestroyNow();         // OnDisable, OnDestroy, mark dead: the caller frees the memory
  void RemoveComponentNow(Component* c);

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Marks an object or component for destruction at the end of the frame (at once when it is not in
// a running scene). Destroying twice is harmless.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys now. Never call from inside the destroyed object's own callbacks.
void DestroyImmediate(GameObject* object);

}  // namespace engine
