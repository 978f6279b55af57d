#pragma once
// Builds the object trees a scene or prefab file describes, detached (in no scene, never active), with
// every problem reported into the file's LoadContext. References are only recorded; the caller
// resolves them (LoadContext::ResolveReferences) once every root exists.
//
// An object entry:
//   {"name": "Player", "active": true, "layer": "Water" | 0..31, "tag": "Player",
//    "position": [x, y, z] | [x, y], "rotation": degrees | [x, y, z], "scale": [x, y, z] | [x, y],
//    "components": [{"type": "Gun", "enabled": true, "fireRate": 4, ...}, ...],
//    "children": [ ... ]}
// A prefab instance: {"prefab": "Enemies/Drone", <the same keys>, "overrides": {...}}. The prefab's
// template is copied; the keys given replace the root's name, flags and placement; "components" are
// added to the root; "children" are appended; then "overrides" set fields inside the copy:
//   {"Drone 1/Gun#Gun": {"fireRate": 2}, "Drone 1/Gun": {"active": false}}
// Override paths start at the instance's own name, or may be written from the file's root.
// Listing a Transform-derived component (RectTransform) replaces the object's plain transform,
// keeping its placement; an object has one transform.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

class AssetDatabase;
class GameObject;
class LoadContext;

class ObjectTreeBuilder {
public:
  // Deeper nesting of "children" in one file is an error (it would only ever be a broken file).
  static constexpr int kMaxDepth = 100;

  ObjectTreeBuilder(AssetDatabase& assets, LoadContext& ctx);

  // The roots listed in `objects` (a JSON array of object entries), in order. An entry so broken
  // that no object can be made is skipped (its error is in the context).
  std::vector<std::unique_ptr<GameObject>> BuildRoots(const nlohmann::json& objects);

  // Called with each root as soon as it exists, before its components and children are read (a
  // prefab being loaded can then be referenced from the prefabs nested in it).
  void SetRootHook(std::function<void(GameObject&)> hook) { rootHook_ = std::move(hook); }

  static std::vector<GameObject*> RawRoots(const std::vector<std::unique_ptr<GameObject>>& roots);

private:
  // Makes the object of `desc` as a child of `parent` or, without one, into `rootOut`.
  GameObject* Build(const nlohmann::json& desc, GameObject* parent, std::unique_ptr<GameObject>& rootOut);
  GameObject* MakeObject(const nlohmann::json& desc, GameObject* parent, std::unique_ptr<GameObject>& rootOut,
                         bool& isInstance);
  // active, layer, tag, position, rotation, scale (object entries and object overrides).
  void ApplyObjectKeys(GameObject& object, const nlohmann::json& desc);
  void AddComponents(GameObject& object, const nlohmann::json& list);
  void LoadComponentFields(Component& component, const ComponentRegistry::Type& type, const nlohmann::json& desc);
  void BuildChildren(GameObject& object, const nlohmann::json& list);
  void ApplyOverrides(GameObject& instance, const nlohmann::json& overrides);

  AssetDatabase& assets_;
  LoadContext& ctx_;
  const ComponentRegistry& registry_;
  std::set<std::pair<const Component*, std::string>> loadedFields_;  // a field is read once per file
  int depth_ = 0;
  std::function<void(GameObject&)> rootHook_;
};

}  // namespace engine
