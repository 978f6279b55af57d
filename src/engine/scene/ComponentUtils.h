#pragma once
// Component look-ups under the name some game code uses; the same walk as SceneObjectUtils.
#include <vector>

#include "engine/scene/SceneObjectUtils.h"

namespace engine {

class ComponentUtils {
public:
  // See SceneObjectUtils::FindObjectsOfTypeAll: every T in every loaded scene, inactive included.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll(SceneManager& scenes) {
    return SceneObjectUtils::FindObjectsOfTypeAll<T>(scenes);
  }
};

}  // namespace engine
