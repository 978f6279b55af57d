#pragma once
// The game scene's installer, placed on the scene's context object; binds what the shared scene
// "Game" offers its components and the level scene above it, in this order (each later subsystem
// adds its bindings, and the warning line that heads them, at its place):
//    1. the warning "GAME INSTALL"
//    2. in the intro level only: the intro level's upgrade retriever, passenger records, death counter
//    3. GamePauser (single, interfaces and self)
//    4. Player, PlayerUI   5. ContractUtils   6. the boss health bars
//    7. "CARGO INSTALL": CargoController, ExplosionSpawner, LooseCargoSpawner
//    8. "CARGO POST INSTALL": ShieldController, PlayerGunController, MaterialHolder,
//                               ShadowCasterController
//    9. "COLLECTIBLE INSTALL": CollectibleController, InvulnerabilityController
//   10. "GAME UI INSTALL": GameUiController
//   11. "DIALOG INSTALL": DialogMessageController, TutorialWindowPresenter, ShipFader
//   12. "MOBILE INPUT INSTALL": the input controller of the platform
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"

namespace engine {
template <class T>
class TypeBuilder;
class MaterialHolder;
class ShadowCasterController;
}  // namespace engine

namespace game {

class BossHealthbar;
class Player;
class PlayerUI;
class PlayerGunController;
class GameUiController;
class ExplosionSpawner;
class CargoController;
class ShieldController;
class LooseCargoSpawner;
class ShipFader;

class GameInstallers : public engine::Component, public engine::Installer {
public:
  static void Describe(engine::TypeBuilder<GameInstallers>& t);

  void InstallBindings(engine::DiContainer& container) override;

  // Scene-placed objects this installer hands out (an unset one is simply not bound).
  engine::Ref<Player> player;
  engine::Ref<PlayerUI> playerUI;
  engine::Ref<BossHealthbar> bossHealthbar;  // hidden until a boss level's activator shows it
  engine::Ref<CargoController> cargoController;
  engine::Ref<ExplosionSpawner> explosionSpawner;
  engine::Ref<LooseCargoSpawner> looseCargoSpawner;
  engine::Ref<ShieldController> shieldController;
  engine::Ref<PlayerGunController> playerGunController;
  engine::Ref<engine::MaterialHolder> materialHolder;
  engine::Ref<engine::ShadowCasterController> shadowCasterController;
  engine::Ref<GameUiController> gameUiController;
  engine::Ref<ShipFader> shipFader;
};

}  // namespace game
