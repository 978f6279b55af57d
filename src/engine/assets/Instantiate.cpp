/*
 * Copies a tree of game objects in two passes and then places the copy under a parent or in a
 * scene. The first pass makes the objects and components and records each source beside its copy
 * in a CloneContext; the second copies fields and hands that map to every field's copy function.
 * The tree stays detached until both passes and the hooks are done, so scripts cannot wake on
 * half-copied data. One process-wide record holds the default scene and hook, which every
 * instantiation consults.
 */
#include "engine/assets/Instantiate.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/HierarchyStaging.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Either function may be empty, so each is tested before it is called.
struct Defaults {
  std::function<Scene*()> defaultScene;
  InstantiateHook beforeActivate;
};

// Built on the first call, so it can be used whatever order static objects start in.
Defaults& ProcessDefaults() {
  static Defaults d;
  return d;
}

// Work left for the second pass. The pointers own nothing: both trees and the registry must
// outlive the list.
struct CopyPair {
  const Component* source;
  Component* copy;
  const ComponentRegistry::Type* type;
};

// First pass: objects and components exist (so every reference target has its copy), no fields yet.
GameObject* CloneShell(const GameObject& src, GameObject* parentCopy, std::unique_ptr<GameObject>& rootOut,
                       const ComponentRegistry& registry, CloneContext& map, std::vector<CopyPair>& pairs) {
  GameObject* dst = nullptr;
  if (parentCopy) {
    dst = HierarchyStaging::AddChild(*parentCopy, src.Name());
  } else {
    // Only the top object lands here. The recursion passes `dst` as the parent, so deeper calls
    // leave `rootOut` alone.
    rootOut = std::make_unique<GameObject>(src.Name());
    dst = rootOut.get();
  }
  dst->SetLayer(src.Layer());
  dst->SetTag(src.Tag());
  if (!src.ActiveSelf()) dst->SetActive(false);
  map.Map(&src, dst);

  const Transform& st = src.transform();
  const ComponentRegistry::Type* stype = registry.TypeOf(st);
  // Adding a derived transform replaces the plain one, so this has to come before `dt` is bound
  // below.
  if (stype && stype->type != std::type_index(typeid(Transform))) registry.AddTo(*dst, stype->name);
  else if (!stype && typeid(st) != typeid(Transform))
    Log::Warning("Instantiate: the transform of {} is of a type that is not registered; the copy gets a plain Transform",
                 src.Path());
  Transform& dt = dst->transform();
  // Placement is copied by hand, so it survives even when the transform's type is not registered
  // and no fields are copied for it.
  dt.SetLocalPosition(st.LocalPosition());
  dt.SetLocalEulerAngles(st.LocalEulerAngles());
  dt.SetLocalScale(st.LocalScale());
  map.Map(&st, &dt);
  if (stype) pairs.push_back({&st, &dt, stype});

  const auto& comps = src.Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    const Component* c = comps[i].get();
    if (c == &st) continue;
    const ComponentRegistry::Type* type = registry.TypeOf(*c);
    if (!type) {
      Log::Warning("Instantiate: {} has a component of a type that is not registered; the copy is made without it",
                   src.Path());
      continue;
    }
    Component* d = registry.AddTo(*dst, type->name);
    map.Map(c, d);
    pairs.push_back({c, d, type});
  }
  // Each child is added as the last one, so visiting them in order keeps the sibling order.
  for (const auto& child : src.Children()) CloneShell(*child, dst, rootOut, registry, map, pairs);
  return dst;
}

GameObject* InstantiateWithMap(const GameObject& tmpl, GameObject* parent, Scene* sceneIfNoParent,
                               const InstantiateOptions& options, CloneContext& map) {
  const Defaults& defaults = ProcessDefaults();
  // Under a detached parent this is null, and the process-wide hook then receives a null
  // destination.
  Scene* destination = parent ? parent->GetScene() : sceneIfNoParent;
  if (!parent && !destination && defaults.defaultScene) destination = defaults.defaultScene();
  if (!parent && !destination) destination = tmpl.GetScene();
  if (!parent && !destination) {
    Log::Error("Instantiate of {} has no parent and no scene to put the copy in; pass a parent or a scene", tmpl.Name());
    return nullptr;
  }
  const ComponentRegistry& registry = options.registry ? *options.registry : ComponentRegistry::Default();
  std::unique_ptr<GameObject> copy = CloneDetached(tmpl, registry, map);
  if (!parent) {
    // A new root sits where the template is in the world.
    const Transform& t = tmpl.transform();
    // Only z is taken from the world rotation; x and y keep the template's local angles.
    Vec3 euler = t.LocalEulerAngles();
    euler.z = t.Rotation();
    copy->transform().SetLocalPosition(t.Position());
    copy->transform().SetLocalEulerAngles(euler);
    copy->transform().SetLocalScale(t.LossyScale());
  }
  // Both hooks must run before the insertion below, which may already call Awake and OnEnable.
  if (defaults.beforeActivate) defaults.beforeActivate(*copy, destination);
  if (options.beforeActivate) options.beforeActivate(*copy);
  if (parent) return HierarchyStaging::Adopt(*parent, std::move(copy));
  return destination->AddRoot(std::move(copy));
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& tmpl, const ComponentRegistry& registry, CloneContext& map) {
  std::unique_ptr<GameObject> root;
  std::vector<CopyPair> pairs;
  CloneShell(tmpl, nullptr, root, registry, map, pairs);
  // Second pass: fields, now that every target inside the tree has its copy.
  for (const CopyPair& p : pairs) {
    for (const FieldInfo& f : p.type->fields)
      f.copy(static_cast<void*>(p.copy), static_cast<const void*>(p.source), map);
    // The enabled flag is not among the described fields, so it is carried over separately.
    p.copy->SetEnabled(p.source->Enabled());
  }
  return root;
}

GameObject* Instantiate(const GameObject& tmpl, GameObject* parent, Scene* sceneIfNoParent,
                        const InstantiateOptions& options) {
  CloneContext map;
  return InstantiateWithMap(tmpl, parent, sceneIfNoParent, options, map);
}

Component* InstantiateComponent(const Component& tmpl, Transform* parent, Scene* sceneIfNoParent,
                                const InstantiateOptions& options) {
  const GameObject* object = tmpl.GetGameObject();
  if (!object) {
    Log::Error("Instantiate was given a component that belongs to no object");
    return nullptr;
  }
  CloneContext map;
  GameObject* copy =
      InstantiateWithMap(*object, parent ? &parent->gameObject() : nullptr, sceneIfNoParent, options, map);
  if (!copy) return nullptr;
  // Looking up by source address picks the right copy even if the object has several components of
  // the same type.
  Object* found = map.Find(&tmpl);
  if (!found) {
    Log::Error("Instantiate of {}: the template component's type is not registered, so the copy lacks it",
               object->Path());
    return nullptr;
  }
  return dynamic_cast<Component*>(found);
}

void SetInstantiateDefaults(std::function<Scene*()> defaultScene, InstantiateHook beforeActivate) {
  Defaults& d = ProcessDefaults();
  d.defaultScene = std::move(defaultScene);
  d.beforeActivate = std::move(beforeActivate);
}

}  // namespace engine
