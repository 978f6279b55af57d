#include "engine/assets/HierarchyStaging.h"

#include "engine/scene/Scene.h"

namespace engine {

namespace {
Scene& Staging() {
  // Empty between calls: every object put in leaves again at once.
  static Scene staging("(staging)", nullptr);
  return staging;
}
}  // namespace

GameObject* HierarchyStaging::AddChild(GameObject& parent, std::string name) {
  GameObject* o = Staging().CreateObject(std::move(name));
  o->SetParent(&parent, /*worldPositionStays=*/false);
  return o;
}

GameObject* HierarchyStaging::Adopt(GameObject& parent, std::unique_ptr<GameObject> object) {
  GameObject* o = Staging().AddRoot(std::move(object));
  o->SetParent(&parent, /*worldPositionStays=*/false);
  return o;
}

}  // namespace engine
