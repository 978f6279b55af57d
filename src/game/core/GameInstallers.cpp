/*
 * Fills the game scene's container with two kinds of object: components placed in the scene, which
 * arrive through the reference fields that Describe exposes by name, and plain objects that the
 * container makes itself. InstallBindings runs before the scene's other components are injected,
 * so those can ask for what is bound here. The input controller comes last and depends on the
 * platform and on the program's services.
 */
#include "game/core/GameInstallers.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Application.h"
#include "engine/render/MaterialHolder.h"
#include "engine/render/ShadowCasterController.h"
#include "game/bosses/BossHealthbar.h"
#include "game/combat/CollectibleController.h"
#include "game/combat/GameUiController.h"
#include "game/combat/InputControllerBinder.h"
#include "game/combat/InvulnerabilityController.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerGunController.h"
#include "game/combat/ShieldController.h"
#include "game/combat/ShipFader.h"
#include "game/core/GameBoot.h"
#include "game/core/GamePauser.h"
#include "game/economy/ContractUtils.h"
#include "game/enemies/ExplosionSpawner.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/LooseCargoSpawner.h"
#include "game/story/PlayerUI.h"

namespace game {

void GameInstallers::Describe(engine::TypeBuilder<GameInstallers>& t) {
  t.Field("player", &GameInstallers::player)
      .Field("playerUI", &GameInstallers::playerUI)
      .Field("bossHealthbar", &GameInstallers::bossHealthbar)
      .Field("cargoController", &GameInstallers::cargoController)
      .Field("explosionSpawner", &GameInstallers::explosionSpawner)
      .Field("looseCargoSpawner", &GameInstallers::looseCargoSpawner)
      .Field("shieldController", &GameInstallers::shieldController)
      .Field("playerGunController", &GameInstallers::playerGunController)
      .Field("materialHolder", &GameInstallers::materialHolder)
      .Field("shadowCasterController", &GameInstallers::shadowCasterController)
      .Field("gameUiController", &GameInstallers::gameUiController)
      .Field("shipFader", &GameInstallers::shipFader);
}

void GameInstallers::InstallBindings(engine::DiContainer& container) {
  engine::Log::Warning("GAME INSTALL");
  // Bound under its interfaces as well as its own type, so the container's start and tear-down
  // hooks reach it; by its own type alone it could not be found as either interface.
  container.BindInterfacesAndSelfTo<GamePauser>().AsSingle();
  if (Player* p = player.Get()) container.BindInstance(p);
  if (PlayerUI* ui = playerUI.Get()) container.BindInstance(ui);
  container.Bind<ContractUtils>().AsSingle();
  if (BossHealthbar* bar = bossHealthbar.Get()) container.BindInstance(bar);

  engine::Log::Warning("CARGO INSTALL");
  if (CargoController* c = cargoController.Get())
    container.BindInterfacesAndSelfTo<CargoController>().FromInstance(c);
  // Bound by its own type alone, while the cargo classes around it are also found through their
  // interfaces.
  if (ExplosionSpawner* e = explosionSpawner.Get()) container.Bind<ExplosionSpawner>().FromInstance(e);
  if (LooseCargoSpawner* l = looseCargoSpawner.Get())
    container.BindInterfacesAndSelfTo<LooseCargoSpawner>().FromInstance(l);
  engine::Log::Warning("CARGO POST INSTALL");
  if (ShieldController* s = shieldController.Get()) container.BindInstance(s);
  if (PlayerGunController* g = playerGunController.Get()) container.BindInstance(g);
  if (engine::MaterialHolder* m = materialHolder.Get()) container.BindInstance(m);
  // Markers copied during the level ask it for their shadow (see DropShadow).
  if (engine::ShadowCasterController* s = shadowCasterController.Get()) container.BindInstance(s);

  engine::Log::Warning("COLLECTIBLE INSTALL");
  // No scene object stands behind this one or the next: the container makes each, and AsSingle has
  // everyone who asks share that instance.
  container.Bind<CollectibleController>().AsSingle();
  container.Bind<InvulnerabilityController>().AsSingle();
  engine::Log::Warning("GAME UI INSTALL");
  if (GameUiController* ui = gameUiController.Get())
    container.BindInterfacesAndSelfTo<GameUiController>().FromInstance(ui);

  engine::Log::Warning("DIALOG INSTALL");
  if (ShipFader* f = shipFader.Get()) container.BindInstance(f);
  engine::Log::Warning("MOBILE INPUT INSTALL");
  // May come back null, since a container can be set up without the program's services; the next
  // line tests the pointer before reading touchChosen. No services gives false, and so does a run
  // without the touch option.
  EngineServices* services = container.TryResolve<EngineServices>();
  InputControllerBinder::Bind(container, engine::Application::Platform(), services && services->touchChosen);
}

}  // namespace game
