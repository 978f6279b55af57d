/*
 * Assembles the application: registers component types, fills the application container and gives
 * scenes containers of their own. InstallApplicationContainer loads the settings, places the
 * persistent objects and runs the installers, throwing on failure. WireSceneLoading hands the
 * other steps to the loader and scene manager as callbacks: BuildSceneContainer while a scene
 * loads, then StartSceneContainer and DisposeSceneContainer as its hooks. Scene problems come back
 * as error text or go to the log instead of being thrown. Report stands apart and needs only the
 * assets folder.
 */
#include "game/core/GameBoot.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/achievements/AchievementComponents.h"
#include "game/achievements/AchievementsInstaller.h"
#include "game/achievements/AchievementsView.h"
#include "game/bosses/BossComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameInstallers.h"
#include "game/core/GameSettingsInstaller.h"
#include "game/core/HighscoreInstaller.h"
#include "game/core/LevelDebugger.h"
#include "game/core/LoadingScreenController.h"
#include "game/core/PersistentObjectsController.h"
#include "game/core/ProjectInstaller.h"
#include "game/core/SceneController.h"
#include "game/core/SceneRequirer.h"
#include "game/core/SceneSwitcher.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/LevelFlowComponents.h"
#include "game/enemies/EnemyComponents.h"
#include "game/hangar/HangarComponents.h"
#include "game/levels/LevelBookmark.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelSceneBuilder.h"
#include "game/map/MapComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/online/LeaderboardComponents.h"
#include "game/menus/StarInfoPromptView.h"
#include "game/menus/YesNoPromptView.h"
#include "game/passengers/PassengerComponents.h"
#include "game/story/StoryComponents.h"
#include "game/ui/ViewComponents.h"
#include "game/sound/SoundComponents.h"
#include "game/sound/SoundController.h"
#include "game/sound/TransitionScreenSoundPlayer.h"
#include "game/utils/UtilsComponents.h"

namespace game {

namespace {

// Injects an object's own components before going down to its children. The skip list holds the
// scene's installers, which BuildSceneContainer has already injected; without it they would be
// injected a second time.
void InjectTree(engine::DiContainer& container, engine::GameObject& object,
                const std::vector<engine::Component*>& skip) {
  for (const auto& component : object.Components()) {
    if (std::find(skip.begin(), skip.end(), component.get()) != skip.end()) continue;
    container.Inject(*component);
  }
  for (const auto& child : object.Children()) InjectTree(container, *child, skip);
}

void LogLines(const std::string& lines) {
  size_t start = 0;
  // The <= lets an empty text still produce one entry. Text ending in a line break likewise ends
  // with an empty entry, and the loop stops once start passes the size.
  while (start <= lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    engine::Log::Error("{}", lines.substr(start, end - start));
    start = end + 1;
  }
}

// Makes the objects placed with the application installer into the persistent scene, where they
// live for the whole run, and hands the installer the ones it binds.
void PlaceApplicationObjects(EngineServices& services, ProjectInstaller& project,
                             AchievementsInstaller& achievements) {
  // Without an asset database nothing is placed, and the installers' view and sound pointers stay
  // as they were.
  if (services.assets == nullptr) return;
  std::string error;
  engine::GameObject* prefab = services.assets->Prefab(GameBoot::kAppRootPrefab, error);
  if (prefab == nullptr)
    throw std::runtime_error(std::string("The application's prompts and transition screen (prefab \"") +
                             GameBoot::kAppRootPrefab + "\") could not be loaded:\n" + error);
  engine::GameObject* root =
      engine::Instantiate(*prefab, nullptr, &services.runtime.Scenes().PersistentScene());
  if (root == nullptr)
    throw std::runtime_error("The application's prompts and transition screen could not be placed");
  project.yesNoPromptView = root->GetComponentInChildren<YesNoPromptView>(true);
  project.starInfoPromptView = root->GetComponentInChildren<StarInfoPromptView>(true);
  achievements.achievementsView = root->GetComponentInChildren<AchievementsView>(true);
  project.soundController = root->GetComponentInChildren<SoundController>(true);
  // The transition screen is placed before any container exists; its sounds take the sound object
  // directly.
  std::vector<TransitionScreenSoundPlayer*> slideSounds;
  root->GetComponentsInChildren(slideSounds, true);
  // Has to follow the lookup of the sound controller, because the pointer found there is what each
  // player receives.
  for (TransitionScreenSoundPlayer* player : slideSounds) player->SetSoundController(project.soundController);
}

}  // namespace

// Types from the core folder are registered by name here, while the feature folders add theirs
// through their own functions.
void GameBoot::RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameBootstrapper>("GameBootstrapper");
  registry.Register<GameInstallers>("GameInstallers");
  registry.Register<LevelDebugger>("LevelDebugger");
  registry.Register<LoadingScreenController>("LoadingScreenController");
  registry.Register<PersistentObjectsController>("PersistentObjectsController");
  registry.Register<SceneRequirer>("SceneRequirer");
  registry.Register<SceneSwitcher>("SceneSwitcher");
  RegisterAchievementComponents(registry);
  RegisterCombatComponents(registry);
  RegisterPassengerComponents(registry);
  RegisterEconomyComponents(registry);
  RegisterEnemyComponents(registry);
  RegisterLevelComponents(registry);
  RegisterBossComponents(registry);
  RegisterMenuComponents(registry);
  RegisterLeaderboardComponents(registry);
  RegisterHangarComponents(registry);
  RegisterMapComponents(registry);
  RegisterLevelFlowComponents(registry);
  RegisterStoryComponents(registry);
  RegisterUtilsComponents(registry);
  RegisterSoundComponents(registry);
  RegisterViewComponents(registry);
}

// Fills the container in a fixed order: engine services, settings, placed objects, then the
// installers. IfNotBound keeps a service that the caller has bound beforehand. A failed load
// throws before the first installer runs, though the service bindings are already in the container
// by then.
void GameBoot::InstallApplicationContainer(engine::DiContainer& app, EngineServices& services) {
  app.Bind<engine::Runtime>().FromInstance(&services.runtime).IfNotBound();
  app.Bind<engine::SceneManager>().FromInstance(&services.runtime.Scenes()).IfNotBound();
  app.Bind<engine::Time>().FromInstance(&services.runtime.GetTime()).IfNotBound();
  app.Bind<engine::KeyValueStore>().FromInstance(&services.store).IfNotBound();
  app.Bind<engine::Input>().FromInstance(&services.input).IfNotBound();
  app.Bind<EngineServices>().FromInstance(&services).IfNotBound();
  // The bookmark is optional; when none is supplied, this method adds no binding for it.
  if (services.bookmark) app.Bind<LevelBookmark>().FromInstance(services.bookmark).IfNotBound();

  std::string error;
  std::unique_ptr<GameSettingsInstaller> loaded = GameSettingsInstaller::Load(services.assetsDir, error);
  if (!loaded) throw std::runtime_error("The game settings could not be loaded:\n" + error);
  // The container owns the record, so every sub-record it hands out lives as long as it does.
  auto holder = std::make_shared<std::unique_ptr<GameSettingsInstaller>>(std::move(loaded));
  // The shared holder keeps the lambda copyable, which a directly captured unique_ptr would not.
  // The first call moves the record out and a second would return an empty pointer, so the binding
  // relies on the method running once.
  app.Bind<GameSettingsInstaller>().FromMethod([holder](engine::DiContainer&) { return std::move(*holder); });

  AchievementsInstaller achievements;
  if (!AchievementsInstaller::Load(services.assetsDir, achievements.achievementsSettings, error))
    throw std::runtime_error("The achievements could not be loaded:\n" + error);

  ProjectInstaller project;
  // Must come before the installs of project and achievements, since it fills in the object
  // pointers that both installers carry.
  PlaceApplicationObjects(services, project, achievements);
  app.Install(project);
  // The settings record is an installer too: it is resolved from the binding made above and then
  // adds its own bindings.
  app.Install(app.Resolve<GameSettingsInstaller>());
  app.Install(achievements);
  HighscoreInstaller highscore;
  app.Install(highscore);
}

const char* GameBoot::FirstSceneName() { return "LoadingScreen"; }

// Returns 0 when the report was written and 2 for an unknown name or settings that do not load.
// The name is checked first, so a wrong one costs no loading. The report goes to out, problems to
// the log.
int GameBoot::Report(const std::string& which, const std::filesystem::path& assetsDir, std::ostream& out) {
  if (which != "income" && which != "cost") {
    engine::Log::Error("Unknown report \"{}\": use \"income\" or \"cost\"", engine::EscapeForLog(which));
    return 2;
  }
  std::string error;
  std::unique_ptr<GameSettingsInstaller> settings = GameSettingsInstaller::Load(assetsDir, error);
  if (!settings) {
    engine::Log::Error("The game settings could not be loaded; fix these problems:");
    LogLines(error);
    return 2;
  }
  if (which == "income")
    settings->OutputTotalIncome(out);
  else
    settings->OutputTotalCost(out);
  return 0;
}

// Builds a scene's container in three steps: choose the parent, run the installers, inject the
// scene's objects. The scene receives the container only when all of this succeeds; on failure the
// container is disposed, error says why and the result is false.
bool GameBoot::BuildSceneContainer(engine::Scene& scene, const std::vector<engine::Component*>& installers,
                                   engine::DiContainer& app, std::string& error) {
  engine::DiContainer* parent = &app;
  const bool levelScene = SceneController::IsLevelSceneName(scene.Name());
  // A level scene hangs below the container of the game scene when that is loaded, giving the
  // chain level, game, application. The comparison with scene keeps the game scene from looking
  // for a parent in itself; every other case uses the application container.
  if (levelScene && scene.GetRuntime() != nullptr) {
    engine::Scene* game = scene.GetRuntime()->Scenes().GetScene(SceneController::kGameScene);
    if (game != nullptr && game != &scene && game->Container() != nullptr) parent = game->Container();
  }
  auto container = std::make_shared<engine::DiContainer>(parent);
  try {
    for (engine::Component* component : installers) {
      // The cast also yields null for a null entry, which is why the message below checks
      // component before asking for its path.
      auto* installer = dynamic_cast<engine::Installer*>(component);
      if (installer == nullptr) {
        const std::string where = component != nullptr && component->GetGameObject() != nullptr
                                      ? component->GetGameObject()->Path() + "#" + component->TypeName()
                                      : std::string("(none)");
        error = "Scene \"" + scene.Name() + "\": installer " + where + " is not an installer component";
        container->Dispose();
        return false;
      }
      // Each installer is injected before it installs, so it can use its injected values while
      // binding. They run in list order, with the bindings of earlier ones already in place.
      container->Inject(*component);
      container->Install(*installer);
    }
    // Waits until every installer has run, so an object can receive a service no matter which
    // installer bound it.
    for (const auto& root : scene.Roots()) InjectTree(*container, *root, installers);
  } catch (const std::exception& e) {
    error = "Scene \"" + scene.Name() + "\": " + e.what();
    // The hint is added only when a level scene fell back to the application container, where
    // bindings made by the game scene cannot be found.
    if (levelScene && parent == &app)
      error +=
          " (a level scene runs on top of \"Game\": start it with LevelController::StartLevel or load "
          "\"Game\" first)";
    container->Dispose();
    return false;
  }
  scene.SetContainer(std::move(container));
  return true;
}

void GameBoot::WireSceneLoading(engine::SceneLoader& loader, engine::SceneManager& scenes,
                                engine::DiContainer& app, LevelSceneBuilder* levels) {
  engine::DiContainer* parent = &app;
  // The hook keeps a plain pointer to the application container, and the callbacks below hold
  // scenes by reference, so both must outlive the loading set up here.
  loader.SetContainerHook(
      [parent](engine::Scene& scene, std::vector<engine::Component*>& installers, std::string& error) {
        return BuildSceneContainer(scene, installers, *parent, error);
      });
  // A level builder, when given, takes the place of the loader's own builder.
  scenes.SetBuilder(levels ? levels->Builder() : loader.Builder());
  // Copies made during play miss the injection pass of BuildSceneContainer. The first callback
  // names the active scene as the default, and the second injects a copy's components from its
  // scene's container. Without a scene or container the copy is left without injection.
  engine::SetInstantiateDefaults([&scenes] { return scenes.ActiveScene(); },
                                 [](engine::GameObject& copy, engine::Scene* scene) {
                                   engine::DiContainer* c = scene ? scene->Container() : nullptr;
                                   if (!c) return;
                                   std::vector<engine::Component*> all;
                                   copy.GetComponentsInChildren(all, true);
                                   for (engine::Component* comp : all) c->Inject(*comp);
                                 });
  scenes.SetHooks([](engine::Scene& scene) { StartSceneContainer(scene); },
                  [](engine::Scene& scene) { DisposeSceneContainer(scene); });
}

void GameBoot::StartSceneContainer(engine::Scene& scene) {
  engine::DiContainer* container = scene.Container();
  // The Started check keeps a second call from starting the same services again.
  if (container == nullptr || container->Started()) return;
  try {
    container->Start();
  } catch (const std::exception& e) {
    // A failed start is logged and goes no further, so the exception does not reach the scene
    // manager that called the hook.
    engine::Log::Error("Scene \"{}\": its services could not start: {}", scene.Name(), e.what());
  }
}

void GameBoot::DisposeSceneContainer(engine::Scene& scene) {
  // A scene whose container was never attached, as after a failed build, has nothing to dispose.
  if (engine::DiContainer* container = scene.Container()) container->Dispose();
}

}  // namespace game
