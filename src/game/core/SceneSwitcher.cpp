/*
 * Queues a single-mode load of the scene that scenePath names; without a runtime or a path it
 * returns and the current scene stays.
 */
#include "game/core/SceneSwitcher.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ScenePaths.h"

namespace game {

void SceneSwitcher::Describe(engine::TypeBuilder<SceneSwitcher>& t) { t.Field("scenePath", &SceneSwitcher::scenePath); }

void SceneSwitcher::Switch() {
  engine::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  if (scenePath.empty()) {
    engine::Log::Warning("SceneSwitcher on {} names no scene; set its scenePath", GetGameObject()->Path());
    return;
  }
  // NameOf converts the path first, so scenePath may hold either accepted form.
  runtime->GetScheduler().RunAppTask(
      runtime->Scenes().LoadSceneAsync(ScenePaths::NameOf(scenePath), engine::LoadSceneMode::Single));
}

}  // namespace game
