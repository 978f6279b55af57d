#pragma once
// The player's side of the hit model: the ship (Player) and each passenger (Cargo).
//
// While active it listens to the hit sources that reach the player's objects: bullets, enemy
// contacts, lasers and the binding lines between enemies. Each reports a touched object; only a report naming
// this object's own scene object counts (TryToGetHit), so a bullet reported for one passenger touches no
// other passenger and not the ship. An enemy contact counts only while the reporting enemy is not destroyed:
// an enemy that died earlier in the same physics step no longer hurts.
//
// GetHit() starts the hit flash and then calls TakeDamage(); the ship overrides TakeDamage with its
// after-hit immunity, a passenger overrides both. Destroy() first destroys every passenger row of
// the injected passenger controller (when the scene has one), then runs the base destruction.
#include "engine/core/Event.h"
#include "game/combat/SpaceObject.h"

namespace engine {
class GameObject;
}

namespace game {

class Bullet;
class CargoController;
class EnemySpaceObject;
class Laser;

class PlayerSpaceObject : public SpaceObject {
public:
  void Inject(engine::Injector& in) override;

  // GetHit() when `hit` is this object's own scene object.
  void TryToGetHit(engine::GameObject* hit);
  virtual void GetHit();
  void Destroy() override;

  void OnEnable() override;
  void OnDisable() override;

protected:
  // The passenger rows; null in scenes without them.
  CargoController* cargoController = nullptr;

private:
  engine::Subscription bulletHit_, enemyHit_, laserHit_, bindingHit_;
};

}  // namespace game
