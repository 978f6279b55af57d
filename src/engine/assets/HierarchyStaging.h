#pragma once
// Builds object trees outside any loaded scene. A GameObject only moves once something owns it, so
// new objects pass through a scene that is never loaded (nothing in it is ever active) on their way
// under a parent. The parent decides activation: under an active object of a loaded scene the moved
// tree activates (Awake, OnEnable) as part of the move; under a detached tree it stays inactive.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class HierarchyStaging {
public:
  // A new object named `name`, the last child of `parent`.
  static GameObject* AddChild(GameObject& parent, std::string name);
  // Moves the detached tree `object` to be the last child of `parent`, keeping its local placement.
  static GameObject* Adopt(GameObject& parent, std::unique_ptr<GameObject> object);
};

}  // namespace engine
