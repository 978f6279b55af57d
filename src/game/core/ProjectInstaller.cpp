/*
 * Registers the run's shared services in the application container, then the signal bus with its
 * signals, and finally sets the frame rate. Some entries are objects already placed with the
 * installer; the others are single services the container makes itself. Those marked NonLazy do
 * not wait for a first request. The order of statements matters, because SoundController is
 * injected and engine::Time is resolved while this method is still running.
 */
#include "game/core/ProjectInstaller.h"

#include "cloud/EmbeddedCloudStartup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/BossActivatedSignal.h"
#include "game/core/CargoRemovedSignal.h"
#include "game/core/DeathCounter.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/core/LevelWonSignal.h"
#include "game/core/RainbowCollectedSignal.h"
#include "game/core/RainbowController.h"
#include "game/core/RainbowDataController.h"
#include "game/core/SceneController.h"
#include "game/economy/CoinWallet.h"
#include "game/menus/StarInfoPromptView.h"
#include "game/menus/YesNoPromptView.h"
#include "game/online/LeaderboardsController.h"
#include "game/online/StarLeaderboardController.h"
#include "game/passengers/CargoDataController.h"
#include "game/sound/MenuMelodyPlayer.h"
#include "game/sound/SoundController.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void ProjectInstaller::InstallBindings(engine::DiContainer& container) {
  engine::Log::Warning("PROJECT INSTALL");
  // IfNotBound lets an earlier binding of this type win, so a program that wants its own start-up
  // must bind it before this installer runs.
  container.Bind<cloud::EmbeddedCloudStartup>().AsSingle().NonLazy().IfNotBound();
  container.BindInterfacesAndSelfTo<AnalyticsController>().AsSingle().NonLazy();
  // Inject runs at once, before the services below are bound, so SoundController can take only
  // what the container holds by then. When the pointer is null the type stays unbound, and a
  // consumer that must work in a silent run has to treat it as optional.
  if (soundController != nullptr) {
    container.Bind<SoundController>().FromInstance(soundController);
    // Placed before this container existed: injected here, which also initialises its controllers.
    container.Inject(*soundController);
  }
  container.BindInterfacesAndSelfTo<LevelController>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<DeathCounter>().AsSingle();
  container.Bind<SceneController>().AsSingle().NonLazy();
  if (yesNoPromptView != nullptr) container.Bind<YesNoPromptView>().FromInstance(yesNoPromptView);
  if (starInfoPromptView != nullptr) container.Bind<StarInfoPromptView>().FromInstance(starInfoPromptView);
  container.BindInterfacesAndSelfTo<LevelDataController>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<CoinWallet>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<UpgradeController>().AsSingle().NonLazy();
  // After LevelController: its Initialize() takes the level list the rainbow flags are made for.
  container.BindInterfacesAndSelfTo<RainbowDataController>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<CargoDataController>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<RainbowController>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<MenuMelodyPlayer>().AsSingle();
  container.BindInterfacesAndSelfTo<LeaderboardsController>().AsSingle();
  container.BindInterfacesAndSelfTo<StarLeaderboardController>().AsSingle();

  // RainbowController fires RainbowCollectedSignal through the injected bus, so a signal type that
  // a service fires needs its declaration here.
  engine::SignalBus& bus = container.InstallSignalBus();
  bus.DeclareSignal<CargoRemovedSignal>();
  bus.DeclareSignal<RainbowCollectedSignal>();
  bus.DeclareSignal<LevelFinishedSignal>();
  bus.DeclareSignal<LevelWonSignal>();
  bus.DeclareSignal<BossActivatedSignal>();

  // This resolves during installation instead of registering something for later, which is why
  // engine::Time has to be bound beforehand.
  container.Resolve<engine::Time>().SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace game
