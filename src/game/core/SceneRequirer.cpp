/*
 * Makes a scene that depends on a companion pull it in. OnEnable checks whether both scenes are
 * loaded and, if not, hands their names to a coroutine that checks again a frame later and then
 * loads them, companion first. The coroutine is given the scene manager, the scene service and the
 * names, not the component, because the first load unloads the component's own scene.
 */
#include "game/core/SceneRequirer.h"

#include "engine/di/Injector.h"
#include "game/core/SceneController.h"

#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameAsync.h"
#include "game/core/ScenePaths.h"

namespace game {

void SceneRequirer::Describe(engine::TypeBuilder<SceneRequirer>& t) { t.Field("scenePath", &SceneRequirer::scenePath); }

namespace {

engine::Task RequireScenesAsync(engine::SceneManager* scenes, SceneController* sceneController,
                                std::vector<std::string> names) {
  co_await engine::FrameAsync::WaitForNextFrame();
  // A level opened by itself is also started by its level debugger; once the scene service has
  // begun that load (or finished it), pulling the scenes in again would load everything twice.
  bool allLoaded = true;
  for (const std::string& n : names) allLoaded = allLoaded && scenes->IsLoaded(n);
  if (allLoaded || (sceneController && !sceneController->CanTransition())) co_return;
  // names[0] is the companion; if it does not load, the scene that depends on it is not loaded
  // either.
  if (scenes->LoadScene(names[0], engine::LoadSceneMode::Single) == nullptr) co_return;
  for (size_t i = 1; i < names.size(); ++i) scenes->LoadScene(names[i], engine::LoadSceneMode::Additive);
}

}  // namespace

void SceneRequirer::OnEnable() {
  engine::Runtime* runtime = GetRuntime();
  engine::Scene* own = GetGameObject()->GetScene();
  if (runtime == nullptr || own == nullptr) return;
  if (scenePath.empty()) {
    engine::Log::Warning("SceneRequirer on {} names no scene; set its scenePath", GetGameObject()->Path());
    return;
  }
  engine::SceneManager& scenes = runtime->Scenes();
  const std::vector<std::string> paths{scenePath, own->Path()};
  std::vector<std::string> names;
  bool allLoaded = true;
  for (const std::string& p : paths) {
    names.push_back(ScenePaths::NameOf(p));
    // Either form counts as loaded: for "assets/scenes/Game.json" both the full path and "Game"
    // are asked.
    allLoaded = allLoaded && (scenes.IsLoaded(p) || scenes.IsLoaded(names.back()));
  }
  if (allLoaded) return;
  runtime->GetScheduler().RunAppTask(RequireScenesAsync(&scenes, sceneController_, std::move(names)));
}

// The service is optional here, so RequireScenesAsync tests the pointer before asking it about a
// running level load.
void SceneRequirer::Inject(engine::Injector& in) { in.TryGet(sceneController_); }

}  // namespace game
