#pragma once
// A headless world for the application core's tests: a runtime, an in-memory device store, the
// application container built from ProjectInstaller and a game settings record made in code, and
// scenes made from recipes (name -> objects and installers) whose containers are built by
// GameBoot exactly as the program builds them. Every load and unload is recorded in order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/achievements/AchievementsControllerSettings.h"
#include "game/core/GameSettingsInstaller.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace gametest {

// A settings record with `levels` standard levels "Level-0".., a "CandyLevel" and an "IntroLevel",
// every level paying maxCoins = 100 * (index + 1).
std::unique_ptr<game::GameSettingsInstaller> MakeSettings(int levels);
// One model per achievement type, each unlocking at one point, named after its type.
game::AchievementsControllerSettings MakeAchievementSettings();

// Silences the console for its lifetime; declared before a world, it outlives the world's tear-down.
class QuietLog {
public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

class GameTestWorld {
public:
  using Recipe = std::function<void(engine::Scene& scene, std::vector<engine::Component*>& installers)>;

  explicit GameTestWorld(int levels = 11);
  ~GameTestWorld();

  // Application bindings a test adds before the container starts.
  std::function<void(engine::DiContainer&)> extraAppBindings;
  // Installs and starts the application container.
  void StartApp();

  void AddScene(const std::string& name, Recipe recipe);
  // "Game" (with GameInstallers), every standard level scene, "CandyLevel" and "IntroLevel" (each
  // with a GameBootstrapper) and the menu scenes.
  void AddStandardScenes();

  template <class T>
  T& Resolve() {
    return app.Resolve<T>();
  }
  void Step(int frames = 1) { runtime.StepFrames(frames); }
  // Steps until `done` or `maxFrames`; returns whether `done` held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
  bool IsLoaded(const std::string& name);
  std::vector<std::string> LoadedSceneNames();

  engine::Runtime runtime;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::Input input;
  std::unique_ptr<game::GameSettingsInstaller> settings;
  game::AchievementsControllerSettings achievements = MakeAchievementSettings();
  engine::DiContainer app;
  std::vector<std::string> events;  // "load X", "unload X" in order

private:
  std::map<std::string, Recipe> recipes_;
  engine::Subscription loadedSub_, unloadingSub_;
};

}  // namespace gametest
