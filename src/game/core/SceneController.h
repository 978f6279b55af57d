#pragma once
// The scene service: every scene change of the game goes through it. A level is played in two
// scenes, "Game" (ship, interface, level-ending machinery) loaded as the only scene and the level's
// own scene ("Level-N", "CandyLevel", "IntroLevel") loaded on top of it; menus are single scenes.
//
// Level loads are guarded by canTransition (false from the start of a level load until it has
// finished, successfully or not); a level load asked for while another runs is dropped silently,
// nothing is queued. Menu loads are never guarded and may overlap a level load.
//
// A level load that fails (a scene that does not exist or does not build, a level scene without a
// GameBootstrapper) logs an error naming the scene, releases the guard and returns to "Map", so the
// game never stays stuck behind a closed guard.
//
// Every load slides the transition screen in before it starts and out once the new scene stands,
// failed loads included (a failed level load then slides in again for its return to "Map").
//
// Lifecycle: an application service (single, eager). Its loads run as application-scope routines
// of the runtime's scheduler and call back into this object, so the application container must
// outlive the frames of the run (it does: it lives until the game quits).
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace engine {
class Injector;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class SceneController {
public:
  static constexpr const char* kGameScene = "Game";
  static constexpr const char* kCandyLevelScene = "CandyLevel";
  static constexpr const char* kIntroLevelScene = "IntroLevel";
  static constexpr const char* kMapScene = "Map";
  static constexpr const char* kHangarScene = "Hangar";
  static constexpr const char* kBoardingLineScene = "BoardingLine";
  static constexpr const char* kStatisticsScene = "Statistics";
  static constexpr const char* kLeaderboardsScene = "Leaderboards";
  // "Level-{0}" with the standard level index.
  static std::string LevelSceneName(int levelIndex);
  // The scenes that are loaded on top of "Game": "Level-<digits>", "CandyLevel", "IntroLevel".
  static bool IsLevelSceneName(const std::string& sceneName);

  void Inject(engine::Injector& in);

  // Level loads; do nothing while canTransition is false.
  void LoadLevel(int levelIndex);
  void LoadCandyLevel();
  void LoadIntroLevel();

  // Menu loads; fire-and-forget, never guarded.
  void LoadMapSceneAsync();
  void LoadHangarSceneAsync();
  void LoadBoardingLineAsync();
  void LoadStatisticAsync();
  void LoadLeadderboardsAsync();

  bool CanTransition() const { return canTransition; }

  // Raised at the very start of a level load (the menu music fades out on it).
  engine::Event<> OnPreTransitionToGame;
  // Raised by a menu load just before the menu scene loads (the menu music resumes on it).
  engine::Event<> OnTransitionToMenu;

private:
  void StartLevelLoad(std::string levelScene);
  void StartMenuLoad(std::string sceneName);
  engine::Task LevelLoadAsync(std::string levelScene);
  engine::Task LoadSingleSceneAsync(std::string sceneName);
  // Unloads "Game" and, first, every level scene whose container hangs below it.
  engine::Task UnloadGameSceneAsync();
  // Calls Bootstrap() on the GameBootstrapper of the level scene (or else of "Game"); throws when
  // neither holds one.
  void BootstrapLevel(engine::Scene& levelScene);
  // The transition screen's slides, through its Instance; nothing when there is none.
  static engine::Task SlideInAsync();
  static void SlideOut();

  bool canTransition = true;
  engine::Runtime* runtime_ = nullptr;
};

}  // namespace game
