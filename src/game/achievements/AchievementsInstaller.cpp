/*
 * Loads the achievement settings and wires the achievement services into the container and the
 * signal bus. Load is meant to fill the settings first; InstallBindings then binds them, the
 * handler, the view and the controller, and finally subscribes to the signals. From then on a
 * signal either adds a point directly or passes through AchievementSignalHandler, which decides
 * whether it counts.
 */
#include "game/achievements/AchievementsInstaller.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Reflection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/achievements/AchievementSignalHandler.h"
#include "game/achievements/AchievementsController.h"
#include "game/achievements/AchievementsView.h"
#include "game/core/CargoRemovedSignal.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/core/LevelWonSignal.h"
#include "game/core/RainbowCollectedSignal.h"

namespace game {

namespace {

// Each signal of type S counts one point for `type`.
template <class S>
void BindDirectAchievement(engine::DiContainer& container, engine::SignalBus& bus, AchievementType type) {
  // The controller is resolved when the signal arrives, not when it is bound. The container is
  // captured by reference, so it must still exist whenever the bus fires.
  bus.BindSignal<S>().ToMethod([&container, type](const S&) {
    container.Resolve<AchievementsController>().IncrementAchievement(type);
  });
}

template <class S>
void BindHandled(engine::DiContainer& container, engine::SignalBus& bus,
                 void (AchievementSignalHandler::*method)()) {
  // The signal's content is dropped: handler methods take no arguments and ask the controllers for
  // the state they need.
  bus.BindSignal<S>().ToMethod(
      [&container, method](const S&) { (container.Resolve<AchievementSignalHandler>().*method)(); });
}

}  // namespace

// Returns true only with an empty error. A file that can't be read reports its label and the
// reason, while problems in the fields are gathered by the context and returned joined together.
bool AchievementsInstaller::Load(const std::filesystem::path& assetsDir, AchievementsControllerSettings& out,
                                 std::string& error) {
  const std::string label = engine::AssetDatabase::Label(kSettingsFile);
  nlohmann::json json;
  std::string readError;
  if (!engine::JsonFile::Read(assetsDir / kSettingsFile, json, readError)) {
    error = label + ": " + readError;
    return false;
  }
  engine::LoadContext ctx(label, nullptr, nullptr);
  engine::FieldTraits<AchievementsControllerSettings>::Load(out, json, ctx);
  error = ctx.JoinedErrors();
  return error.empty();
}

void AchievementsInstaller::InstallBindings(engine::DiContainer& container) {
  // The container keeps its own copy: an installer is often a local of the start-up code.
  container.Bind<AchievementsControllerSettings>().FromMethod(
      [models = achievementsSettings](engine::DiContainer&) {
        return std::make_unique<AchievementsControllerSettings>(models);
      });
  container.Bind<AchievementSignalHandler>().AsSingle();
  // Left unbound when there is no view, which AchievementsController::Inject allows for by using
  // TryGet.
  if (achievementsView != nullptr) container.Bind<AchievementsView>().FromInstance(achievementsView);
  container.BindInterfacesAndSelfTo<AchievementsController>().AsSingle();

  // The signal bus must already be bound in this container, since it is resolved here during
  // installation.
  engine::SignalBus& bus = container.Resolve<engine::SignalBus>();
  // Every removed cargo adds a point; the model's pointsRequired decides which one unlocks the
  // achievement.
  BindDirectAchievement<CargoRemovedSignal>(container, bus, AchievementType::LoseFirstCargo);
  BindHandled<RainbowCollectedSignal>(container, bus,
                                      &AchievementSignalHandler::HandleRainbowCollectedSignal);
  BindHandled<LevelFinishedSignal>(container, bus, &AchievementSignalHandler::LevelFinished);
  BindHandled<LevelWonSignal>(container, bus, &AchievementSignalHandler::LevelWon);
}

}  // namespace game
