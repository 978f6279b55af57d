#include "game/core/LoadingScreenController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

void LoadingScreenController::Describe(engine::TypeBuilder<LoadingScreenController>&) {}

void LoadingScreenController::Start() { StartRoutine(LoadSplashScreenAsync()); }

engine::Task LoadingScreenController::LoadSplashScreenAsync() {
  co_await engine::FrameAsync::WaitForNextFrame();
  co_await engine::FrameAsync::DelayAsync(kDelay);
  // Loading unloads this scene and this component with it: nothing of `this` is touched afterwards.
  engine::Runtime* runtime = GetRuntime();
  if (runtime != nullptr) runtime->Scenes().LoadScene(kSplashScreenScene, engine::LoadSceneMode::Single);
}

}  // namespace game
