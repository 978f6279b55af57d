/*
 * Asks the scene manager about a scene, answering false itself for an empty path.
 */
#include "engine/scene/SceneUtils.h"

#include "engine/scene/SceneManager.h"

namespace engine {

bool SceneUtils::IsSceneLoaded(SceneManager& scenes, std::string_view scenePath) {
  return !scenePath.empty() && scenes.IsLoaded(scenePath);
}

}  // namespace engine
