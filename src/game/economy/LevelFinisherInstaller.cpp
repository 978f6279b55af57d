/*
 * Hands the level end its scene-placed objects and binds the services that run it. Each scene
 * reference is resolved first and bound only if it yields an object, so a scene without one gets
 * no binding for it here, while the services are bound unconditionally. The IStoppable bindings
 * come together again in LevelWonController::Inject, which gathers them into one list.
 */
#include "game/economy/LevelFinisherInstaller.h"

#include "engine/assets/Reflection.h"
#include "engine/di/DiContainer.h"
#include "game/combat/IStoppable.h"
#include "game/combat/PlayerGunController.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/SupportDroneGunController.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/economy/LevelFinisher.h"
#include "game/economy/LevelFinisherCoinSaver.h"
#include "game/economy/LevelLostController.h"
#include "game/economy/LevelWonController.h"
#include "game/economy/TransformMover.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"

namespace game {

void LevelFinisherInstaller::Describe(engine::TypeBuilder<LevelFinisherInstaller>& t) {
  t.Field("levelFinisher", &LevelFinisherInstaller::levelFinisher)
      .Field("toCenterMover", &LevelFinisherInstaller::toCenterMover)
      .Field("outOfSpaceMover", &LevelFinisherInstaller::outOfSpaceMover)
      .Field("animatorSettings", &LevelFinisherInstaller::animatorSettings)
      .Field("playerMovement", &LevelFinisherInstaller::playerMovement)
      .Field("playerGunController", &LevelFinisherInstaller::playerGunController)
      .Field("supportDroneGunController", &LevelFinisherInstaller::supportDroneGunController)
      .Field("magneticCoinsController", &LevelFinisherInstaller::magneticCoinsController);
}

void LevelFinisherInstaller::InstallBindings(engine::DiContainer& container) {
  if (LevelFinisher* finisher = levelFinisher.Get())
    container.BindInterfacesAndSelfTo<LevelFinisher>().FromInstance(finisher);
  // Both movers have the same type, so the id alone tells them apart; whoever injects one must ask
  // with the same string.
  if (TransformMover* mover = toCenterMover.Get())
    container.Bind<TransformMover>().WithId("toCenterMover").FromInstance(mover);
  if (TransformMover* mover = outOfSpaceMover.Get())
    container.Bind<TransformMover>().WithId("outOfSpaceMover").FromInstance(mover);
  // The container receives the address of this component's own member, so the installer must
  // outlive every user of the settings. IfNotBound lets an earlier binding of the type win.
  container.Bind<LevelFinisherAnimator::Settings>().FromInstance(&animatorSettings).IfNotBound();
  container.Bind<LevelFinisherAnimator>().AsSingle();

  container.BindInterfacesAndSelfTo<LevelFinisherCoinSaver>().AsSingle();
  container.BindInterfacesAndSelfTo<LevelCoinsRetriever>().AsSingle();

  // Exactly what the win freezes, in this order, and only for the win controller.
  if (PlayerMovement* movement = playerMovement.Get())
    container.Bind<IStoppable>().FromInstance(movement).WhenInjectedInto<LevelWonController>();
  if (PlayerGunController* guns = playerGunController.Get())
    container.Bind<IStoppable>().FromInstance(guns).WhenInjectedInto<LevelWonController>();
  SupportDroneGunController* droneGuns = supportDroneGunController.Get();
  // The same object is bound twice: here as IStoppable for the win controller alone, and below
  // under its own type without that condition. With no drone both are skipped.
  if (droneGuns) container.Bind<IStoppable>().FromInstance(droneGuns).WhenInjectedInto<LevelWonController>();
  // The level-start gun hold finds the drone's guns here.
  if (droneGuns) container.BindInstance(droneGuns);

  // The interfaces are bound too because LevelWonController is an IInitializable;
  // LevelLostController declares none, so a plain Bind is enough for it.
  container.BindInterfacesAndSelfTo<LevelWonController>().AsSingle();
  container.Bind<LevelLostController>().AsSingle();

  if (auto* coins = magneticCoinsController.Get())
    container.Bind<Brenvik::MagneticCoin::MagneticCoinsController>().FromInstance(coins);
}

}  // namespace game
