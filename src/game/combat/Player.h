#pragma once
// The player's ship, one per game scene, bound in the scene container so other components receive
// it by injection.
//
// Hit points: at Start, hp = settings.DefaultHealth + the durability upgrade level (LifePool); this
// may exceed MaxHealth, which only caps healing (AddHealth).
//
// After-hit immunity, a two-state cycle: vulnerable (CanBeHit, polygon collider on) -> a counted
// hit (TakeDamage: one point, OnDamaged, destruction at 0) -> immune: the collider is off and every
// further TakeDamage is absorbed -> vulnerable again AfterHitImmunity seconds of game time later.
// The waiting routine belongs to the ship, so if the ship is deactivated meanwhile (destroyed, or the
// level ends) it stays immune. The hit flash is started by GetHit before TakeDamage, so an absorbed
// hit still flashes; DamagePlayer is the same hit without the flash.
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/combat/Engine.h"
#include "game/combat/PlayerSpaceObject.h"
#include "game/core/PlayerBaseSettings.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class IUpgradeRetriever;

class Player : public PlayerSpaceObject {
public:
  using Settings = PlayerBaseSettings;

  static void Describe(engine::TypeBuilder<Player>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void TakeDamage() override;
  // TakeDamage without the hit flash, under the same immunity.
  void DamagePlayer();
  // One hit point more, never above MaxHealth.
  void AddHealth();

  const game::Engine& Engine() const { return engine; }
  bool CanBeHit() const { return canBeHit; }

  // Editor-set.
  game::Engine engine;
  engine::Ref<engine::PolygonCollider2D> polygonCollider;  // off while immune

private:
  engine::Task ImmunityAsync();

  IUpgradeRetriever* upgradeController = nullptr;
  Settings* settings = nullptr;
  bool canBeHit = true;
};

}  // namespace game
