#pragma once
// Look-ups over the loaded scenes and small hierarchy helpers.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class SceneObjectUtils {
public:
  // Every component of type T (or derived) in every loaded scene, inactive objects and disabled
  // components included: scene load order (the persistent scene last), then root order, each root's
  // tree depth-first with an object's components before its children.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll(SceneManager& scenes) {
    std::vector<T*> out;
    for (Scene* s : scenes.LoadedScenes())
      for (const auto& root : s->Roots()) root->GetComponentsInChildren(out, /*includeInactive=*/true);
    return out;
  }

  // Moves `object` and every descendant, inactive ones included, to the named layer. An unknown
  // layer name changes nothing and logs a warning.
  static void ChangeObjectChildsToLayer(GameObject& object, std::string_view layerName);
};

}  // namespace engine
