#pragma once
// The ship's guns. At Start every permanent gun gets fireRate = DefaultFireRate +
// BonusFireRatePerUpgrade x weapon upgrade level, the power-up guns are switched off, and the shots
// of guns[0] are re-raised as OnBulletFired (one sound per volley, not one per gun).
//
// Fire-rate power-up: ActivatePowerUp() switches powerUpGunsParent on for 5 s of game time (a second
// power-up while one runs restarts the 5 s); the guns switch off in the first frame in which the
// time has run out. EnableGuns / DisableGuns / StopExecuting only touch the permanent guns, never
// the power-up guns.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/IStoppable.h"
#include "game/core/PlayerGunControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

class Gun;
class IUpgradeRetriever;

class PlayerGunController : public engine::Component, public IStoppable {
public:
  using Settings = PlayerGunControllerSettings;
  static constexpr float kPowerUpDuration = 5.0f;  // s of game time

  static void Describe(engine::TypeBuilder<PlayerGunController>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void Update() override;

  void ActivatePowerUp();
  void EnableGuns();
  void DisableGuns();
  void StopExecuting() override { DisableGuns(); }

  float PowerUpTime() const { return powerUpTime; }

  engine::Event<> OnBulletFired;
  engine::Event<> PowerupActivated;
  engine::Event<> PowerupDeactivated;

  // Editor-set.
  std::vector<engine::Ref<Gun>> guns;  // permanent guns; guns[0]'s shots are reported
  engine::Ref<engine::GameObject> powerUpGunsParent;

private:
  void SetGunsSpawning(bool spawn);

  IUpgradeRetriever* upgradeController = nullptr;
  Settings* settings = nullptr;
  float powerUpTime = 0;
  engine::Subscription firstGunFired_;
};

}  // namespace game
