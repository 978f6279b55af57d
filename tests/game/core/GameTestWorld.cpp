/*
 * Builds the world in which the core tests run, using the real installers and scene container code
 * around settings made in memory. The constructor only prepares settings and connects the scene
 * manager to the recipes, so a test can still adjust settings, achievements and store before
 * StartApp installs them. Later, each scene load looks up its recipe by name, runs it and has
 * GameBoot build the container below the application's. Tear-down goes the other way, scenes first
 * and application last.
 */
#include "game/core/GameTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/achievements/AchievementsInstaller.h"
#include "game/core/GameBoot.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameInstallers.h"
#include "game/core/HighscoreInstaller.h"
#include "game/core/ProjectInstaller.h"
#include "game/core/SceneController.h"

namespace gametest {

QuietLog::QuietLog() { engine::Log::SetConsoleEnabled(false); }
// Switches the console on whatever its state was before, so the end of a nested QuietLog also ends
// the silence of the outer one.
QuietLog::~QuietLog() { engine::Log::SetConsoleEnabled(true); }

game::AchievementsControllerSettings MakeAchievementSettings() {
  game::AchievementsControllerSettings settings;
  // The index is cast straight to the enum, so the values must run from 0 without gaps and in the
  // order of the name table.
  for (size_t i = 0; i < engine::EnumNames<game::AchievementType>::names.size(); ++i) {
    game::AchievementModel model;
    model.achievementType = static_cast<game::AchievementType>(i);
    model.pointsRequired = 1;
    model.achievementName = std::string(engine::EnumNames<game::AchievementType>::names[i]);
    settings.achievementModels.push_back(model);
  }
  return settings;
}

// With 3 levels the payouts are 100, 200 and 300. The candy and intro amounts are far larger, so a
// sum that wrongly includes one is obvious: 5600 instead of 600.
std::unique_ptr<game::GameSettingsInstaller> MakeSettings(int levels) {
  auto settings = std::make_unique<game::GameSettingsInstaller>();
  auto make = [](std::string name, int maxCoins) {
    auto level = std::make_shared<game::LevelSettings>();
    level->name = std::move(name);
    level->maxCoins = maxCoins;
    // The handle points to a const level. A test that wants a different one copies the record,
    // edits the copy and puts a new handle in its place.
    return game::LevelSettingsHandle(std::shared_ptr<const game::LevelSettings>(std::move(level)));
  };
  for (int i = 0; i < levels; ++i)
    settings->levelSettings.levels.push_back(make("Level-" + std::to_string(i), 100 * (i + 1)));
  settings->levelSettings.candyLevel = make("CandyLevel", 5000);
  settings->levelSettings.introLevel = make("IntroLevel", 7000);
  return settings;
}

GameTestWorld::GameTestWorld(int levels) : settings(MakeSettings(levels)) {
  engine::SceneManager& scenes = runtime.Scenes();
  // Runs at each scene load, so a recipe may be added after StartApp as long as it is there before
  // its scene is loaded. The recipe goes first because it creates the installer components that
  // the container is then built from. An unknown name reports an error and returns false.
  scenes.SetBuilder([this](engine::Scene& scene, std::string& error) {
    auto it = recipes_.find(scene.Name());
    if (it == recipes_.end()) {
      error = "there is no scene file for it";
      return false;
    }
    std::vector<engine::Component*> installers;
    it->second(scene, installers);
    return game::GameBoot::BuildSceneContainer(scene, installers, app, error);
  });
  scenes.SetHooks([](engine::Scene& s) { game::GameBoot::StartSceneContainer(s); },
                  [](engine::Scene& s) { game::GameBoot::DisposeSceneContainer(s); });
  loadedSub_ =
      scenes.OnSceneLoaded.Subscribe([this](engine::Scene& s) { events.push_back("load " + s.Name()); });
  unloadingSub_ =
      scenes.OnSceneUnloading.Subscribe([this](engine::Scene& s) { events.push_back("unload " + s.Name()); });
}

GameTestWorld::~GameTestWorld() {
  // Scene containers hang below the application container: they go first.
  loadedSub_.Reset();
  // With both subscriptions gone, the unloads of the tear-down below are not added to `events`.
  unloadingSub_.Reset();
  runtime.Scenes().UnloadAll();
  app.Dispose();
}

// The engine objects are bound as pointers to this world's own members, so the world must outlive
// all use of the container. Anything start-up reads, such as stored progress, has to be in place
// before this call.
void GameTestWorld::StartApp() {
  app.Bind<engine::Runtime>().FromInstance(&runtime);
  app.Bind<engine::SceneManager>().FromInstance(&runtime.Scenes());
  app.Bind<engine::Time>().FromInstance(&runtime.GetTime());
  app.Bind<engine::KeyValueStore>().FromInstance(store.get());
  app.Bind<engine::Input>().FromInstance(&input);
  if (extraAppBindings) extraAppBindings(app);
  game::ProjectInstaller project;
  app.Install(project);
  app.Install(*settings);
  game::AchievementsInstaller achievementsInstaller;
  // Copied at this point; changes a test makes to `achievements` afterwards do not reach the
  // installer.
  achievementsInstaller.achievementsSettings = achievements;
  app.Install(achievementsInstaller);
  game::HighscoreInstaller highscore;
  app.Install(highscore);
  app.Start();
}

// A second recipe under the same name replaces the first.
void GameTestWorld::AddScene(const std::string& name, Recipe recipe) { recipes_[name] = std::move(recipe); }

// The number of level scenes is taken from the settings at the time of the call, so change the
// level list first.
void GameTestWorld::AddStandardScenes() {
  AddScene("Game", [](engine::Scene& scene, std::vector<engine::Component*>& installers) {
    installers.push_back(scene.CreateObject("SceneContext")->AddComponent<game::GameInstallers>());
  });
  auto level = [](engine::Scene& scene, std::vector<engine::Component*>&) {
    scene.CreateObject("Bootstrapper")->AddComponent<game::GameBootstrapper>();
  };
  for (int i = 0; i < static_cast<int>(settings->levelSettings.levels.size()); ++i)
    AddScene(game::SceneController::LevelSceneName(i), level);
  AddScene("CandyLevel", level);
  AddScene("IntroLevel", level);
  for (const char* menu : {"Map", "Hangar", "BoardingLine", "Statistics", "Leaderboards", "SplashScreen"})
    AddScene(menu, [](engine::Scene&, std::vector<engine::Component*>&) {});
}

// Tests the condition before each frame and once more after the last. With maxFrames 0 no frame
// runs but `done` is still asked once; with 2 it is asked up to three times.
bool GameTestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime.Step();
  }
  return done();
}

bool GameTestWorld::IsLoaded(const std::string& name) { return runtime.Scenes().IsLoaded(name); }

std::vector<std::string> GameTestWorld::LoadedSceneNames() {
  std::vector<std::string> names;
  for (engine::Scene* s : runtime.Scenes().LoadedScenes())
    if (!s->IsPersistent()) names.push_back(s->Name());
  return names;
}

}  // namespace gametest
