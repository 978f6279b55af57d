#pragma once
// Copies of object trees: Instantiate(template, parent) deep-copies the template's objects (name,
// layer, tag, active flag, local placement) and components. Components are copied through their
// registered descriptions, so only described fields (the state a scene file sets) are copied; every
// Ref that points inside the copied tree is remapped to the copy, references to anything else are
// kept. The copy keeps the template's name. A template that is a scene object is copied as it is now.
//
// Order: the copy is built detached, the application's process-wide hook and then the call's
// beforeActivate hook see it (dependency injection of copies), then it is inserted under `parent`
// (as its last child, keeping the template's local placement) or as a root of the destination
// scene (at the template's world placement). Insertion activates it (Awake, OnEnable) per its
// active flags when the parent is active in a loaded scene; prefab templates themselves never are.
//
// Destination without a parent: `sceneIfNoParent`, else the application's default scene (its active
// scene, see SetInstantiateDefaults), else the template's own scene. With none of them the call logs
// an error and returns nullptr.
#include <concepts>
#include <functional>
#include <memory>

#include "engine/assets/CloneContext.h"
#include "engine/core/GameObject.h"

namespace engine {

class ComponentRegistry;
class Scene;

struct InstantiateOptions {
  const ComponentRegistry* registry = nullptr;          // nullptr: ComponentRegistry::Default()
  std::function<void(GameObject& copy)> beforeActivate;  // runs on the detached copy
};

// The copy of `tmpl` as a detached tree (no scene, never active); `map` receives every source object
// and component with its copy. Components whose type is not registered are left out with a warning.
std::unique_ptr<GameObject> CloneDetached(const GameObject& tmpl, const ComponentRegistry& registry, CloneContext& map);

GameObject* Instantiate(const GameObject& tmpl, GameObject* parent, Scene* sceneIfNoParent = nullptr,
                        const InstantiateOptions& options = {});
// Instantiates the template component's object; returns the copy's matching component.
Component* InstantiateComponent(const Component& tmpl, Transform* parent, Scene* sceneIfNoParent = nullptr,
                                const InstantiateOptions& options = {});

template <class T>
  requires std::derived_from<T, Component>
T* Instantiate(const T& templateComponent, Transform* parent, Scene* sceneIfNoParent = nullptr) {
  return dynamic_cast<T*>(InstantiateComponent(templateComponent, parent, sceneIfNoParent));
}

// Set once by the application: where parentless copies go (its active scene) and the hook that
// every copy passes before it is inserted (injection from the destination scene's container).
// Either may be empty; calling again replaces both.
using InstantiateHook = std::function<void(GameObject& copy, Scene* destination)>;
void SetInstantiateDefaults(std::function<Scene*()> defaultScene, InstantiateHook beforeActivate);

}  // namespace engine
