#pragma once
// The game scene's installer of the level end, placed after GameInstallers on the scene's context
// object. Binds, in this order:
//   1. LevelFinisher (the scene-placed component, as itself)
//   2. the two movers, by id "toCenterMover" and "outOfSpaceMover"
//   3. LevelFinisherAnimator::Settings (if not bound), LevelFinisherAnimator
//   4. LevelFinisherCoinSaver, LevelCoinsRetriever (interfaces and self)
//   5. IStoppable for LevelWonController only: ship movement, ship guns (in this order; the drone's
//      guns and the drone gun controller's own binding join with the drone)
//   7. LevelWonController (interfaces and self), LevelLostController
//   8. MagneticCoinsController (the scene-placed one)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"
#include "game/economy/LevelFinisherAnimator.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Brenvik::MagneticCoin {
class MagneticCoinsController;
}

namespace game {

class LevelFinisher;
class PlayerGunController;
class PlayerMovement;
class SupportDroneGunController;
class TransformMover;

class LevelFinisherInstaller : public engine::Component, public engine::Installer {
public:
  static void Describe(engine::TypeBuilder<LevelFinisherInstaller>& t);

  void InstallBindings(engine::DiContainer& container) override;

  // Scene-placed objects this installer hands out.
  engine::Ref<LevelFinisher> levelFinisher;
  engine::Ref<TransformMover> toCenterMover;
  engine::Ref<TransformMover> outOfSpaceMover;
  LevelFinisherAnimator::Settings animatorSettings;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<PlayerGunController> playerGunController;
  engine::Ref<SupportDroneGunController> supportDroneGunController;  // optional: the drone's guns
  engine::Ref<Brenvik::MagneticCoin::MagneticCoinsController> magneticCoinsController;
};

}  // namespace game
