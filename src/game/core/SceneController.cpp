/*
 * Runs level loads and menu loads as coroutines on the runtime's scheduler; the public load calls
 * only choose a scene name. A level load slides the screen in, clears out an old "Game", loads
 * "Game" with the level scene on top and then starts the bootstrapper. A menu load slides in and
 * replaces the loaded scenes with a single one. Both turn a load exception into a text, so that
 * the slide-out still runs afterwards. The canTransition guard concerns level loads alone.
 */
#include "game/core/SceneController.h"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameAsync.h"
#include "game/core/GameBootstrapper.h"
#include "game/menus/TransitionScreenController.h"

namespace game {

std::string SceneController::LevelSceneName(int levelIndex) { return "Level-" + std::to_string(levelIndex); }

bool SceneController::IsLevelSceneName(const std::string& sceneName) {
  if (sceneName == kCandyLevelScene || sceneName == kIntroLevelScene) return true;
  const std::string prefix = "Level-";
  // The size test demands at least one character after the prefix: "Level-" fails here, "Level-12"
  // passes, and "Level-1b" fails in the loop on its last character.
  if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < sceneName.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(sceneName[i]))) return false;
  return true;
}

void SceneController::Inject(engine::Injector& in) { in.Get(runtime_); }

void SceneController::LoadLevel(int levelIndex) { StartLevelLoad(LevelSceneName(levelIndex)); }
void SceneController::LoadCandyLevel() { StartLevelLoad(kCandyLevelScene); }
void SceneController::LoadIntroLevel() { StartLevelLoad(kIntroLevelScene); }

void SceneController::LoadMapSceneAsync() { StartMenuLoad(kMapScene); }
void SceneController::LoadHangarSceneAsync() { StartMenuLoad(kHangarScene); }
void SceneController::LoadBoardingLineAsync() { StartMenuLoad(kBoardingLineScene); }
void SceneController::LoadStatisticAsync() { StartMenuLoad(kStatisticsScene); }
void SceneController::LoadLeadderboardsAsync() { StartMenuLoad(kLeaderboardsScene); }

void SceneController::StartLevelLoad(std::string levelScene) {
  if (!canTransition) return;
  // The name is moved into a by-value parameter, so the coroutine owns it; a reference could
  // dangle once this call has returned.
  runtime_->GetScheduler().RunAppTask(LevelLoadAsync(std::move(levelScene)));
}

void SceneController::StartMenuLoad(std::string sceneName) {
  runtime_->GetScheduler().RunAppTask(LoadSingleSceneAsync(std::move(sceneName)));
}

engine::Task SceneController::LevelLoadAsync(std::string levelScene) {
  OnPreTransitionToGame.Raise();
  // Closed before the first co_await, so a level request made while the screen is sliding in is
  // already dropped.
  canTransition = false;
  co_await SlideInAsync();
  engine::SceneManager& scenes = runtime_->Scenes();
  std::string failure;
  try {
    co_await UnloadGameSceneAsync();
    co_await scenes.LoadSceneAsync(kGameScene, engine::LoadSceneMode::Single);
    co_await scenes.LoadSceneAsync(levelScene, engine::LoadSceneMode::Additive);
    // Looked up again after the awaits, because an unguarded menu load may have overlapped this
    // one and unloaded the level scene meanwhile.
    engine::Scene* level = scenes.GetScene(levelScene);
    if (level == nullptr) throw std::runtime_error("the scene was unloaded while the level was loading");
    BootstrapLevel(*level);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    engine::Log::Error("Level scene \"{}\" could not be started: {}; returning to \"{}\"", levelScene, failure,
                       kMapScene);
  }
  // A failed load slides out as well: the map load that follows slides in again, and the blocking
  // layer must never stay up over a scene that did load.
  SlideOut();
  // Reached after a caught failure as well as after success; if the guard stayed closed, no later
  // level load could start.
  canTransition = true;
  if (!failure.empty()) StartMenuLoad(kMapScene);
}

engine::Task SceneController::UnloadGameSceneAsync() {
  engine::SceneManager& scenes = runtime_->Scenes();
  engine::Scene* game = scenes.GetScene(kGameScene);
  if (game == nullptr) co_return;
  // A level scene's container and objects point into "Game": they go first, never outliving it.
  engine::DiContainer* gameContainer = game->Container();
  // Names are gathered first and unloaded afterwards, because unloading inside the loop could
  // change the list being walked. A name also stays valid across the awaits, where a scene pointer
  // might not.
  std::vector<std::string> above;
  for (engine::Scene* s : scenes.LoadedScenes()) {
    if (s == game || s->IsPersistent()) continue;
    // Two tests complement each other: the container's parent finds a scene hung below "Game"
    // whatever its name, and the name finds a level scene that has no container or a different
    // parent.
    bool childOfGame = gameContainer != nullptr && s->Container() != nullptr && s->Container()->Parent() == gameContainer;
    if (childOfGame || IsLevelSceneName(s->Name())) above.push_back(s->Name());
  }
  for (const std::string& name : above) co_await scenes.UnloadSceneAsync(name);
  co_await scenes.UnloadSceneAsync(kGameScene);
}

void SceneController::BootstrapLevel(engine::Scene& levelScene) {
  auto find = [](engine::Scene* scene) -> GameBootstrapper* {
    if (scene == nullptr) return nullptr;
    for (const auto& root : scene->Roots())
      if (auto* b = root->GetComponentInChildren<GameBootstrapper>(true)) return b;
    return nullptr;
  };
  GameBootstrapper* bootstrapper = find(&levelScene);
  if (bootstrapper == nullptr) bootstrapper = find(runtime_->Scenes().GetScene(kGameScene));
  // This exception ends up in LevelLoadAsync's catch, which leads to the error log and the return
  // to the map.
  if (bootstrapper == nullptr)
    throw std::runtime_error("neither it nor \"Game\" holds a GameBootstrapper; place one in the level scene");
  bootstrapper->Bootstrap();
}

engine::Task SceneController::LoadSingleSceneAsync(std::string sceneName) {
  co_await SlideInAsync();
  // Raised before the load is tried, so listeners hear it even if the menu scene then fails to
  // open.
  OnTransitionToMenu.Raise();
  std::string failure;
  try {
    co_await runtime_->Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    engine::Log::Error("Menu scene \"{}\" could not be opened: {}", sceneName, failure);
    SlideOut();  // the scene that was shown stays; it must take input again
    co_return;
  }
  // Leaves the new scene one frame behind the transition screen before it is uncovered.
  co_await engine::FrameAsync::WaitForNextFrame();
  SlideOut();
}

engine::Task SceneController::SlideInAsync() {
  // Runs started in a scene without the application's objects (tests, --scene) load unscreened.
  if (TransitionScreenController* screen = TransitionScreenController::Instance())
    co_await screen->SlideInAsync();
}

void SceneController::SlideOut() {
  if (TransitionScreenController* screen = TransitionScreenController::Instance()) screen->SlideOut();
}

}  // namespace game
