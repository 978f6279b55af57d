/*
 * Ties each component type to the text name by which scene and prefab data refer to it. A second
 * template argument gives the base whose fields come first in the type's record, so the
 * inheritance used by the data is spelled out here and has to agree with the classes. The calls
 * run straight through once, and a base that is itself registered here comes before the kinds that
 * name it. One entry, the recoil animator, exists only in builds where the animation header is
 * found.
 */
#include "game/combat/CombatComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MaterialHolder.h"
#include "game/combat/Ally.h"
#include "game/combat/AspectRatioEnforcer.h"
#include "game/combat/Bounds.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletChanger.h"
#include "game/combat/BulletController.h"
#include "game/combat/CollectibleController.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/EngineFireSwitcher.h"
#include "game/combat/FadeShip.h"
#include "game/combat/FireRatePowerUp.h"
#include "game/combat/GameUiController.h"
#include "game/combat/Gun.h"
#include "game/combat/GunHeater.h"
#include "game/combat/GunHeaterController.h"
#include "game/combat/GunRecoilAnimator.h"
#include "game/combat/Laser.h"
#include "game/combat/MovingDronePosition.h"
#include "game/combat/ObjectShaker.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerAnimController.h"
#include "game/combat/PlayerDamager.h"
#include "game/combat/PlayerGunController.h"
#include "game/combat/PlayerGunDisabler.h"
#include "game/combat/PlayerGunsSpriteView.h"
#include "game/combat/PlayerGunsView.h"
#include "game/combat/PlayerHitShaker.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/PlayerSpaceObject.h"
#include "game/combat/PowerUp.h"
#include "game/combat/PowerupSpawner.h"
#include "game/combat/RainbowPickup.h"
#include "game/combat/RegenPowerUp.h"
#include "game/combat/SalvoActivator.h"
#include "game/combat/SalvoController.h"
#include "game/combat/Saw.h"
#include "game/combat/SawLauncher.h"
#include "game/combat/ShieldController.h"
#include "game/combat/ShieldGeneratorView.h"
#include "game/combat/ShieldGraphics.h"
#include "game/combat/ShieldPowerUp.h"
#include "game/combat/ShipFader.h"
#include "game/combat/ShipGraphicsSpriteView.h"
#include "game/combat/ShipGraphicsView.h"
#include "game/combat/SpaceObject.h"
#include "game/combat/SupportDrone.h"
#include "game/combat/SupportDroneGunController.h"
#include "game/combat/ZoomToAspectRatio.h"

namespace game {

// The strings are part of the data format: renaming a class in C++ is harmless while its string
// stays the same, but changing a string leaves the files that use the old one without a match.
// Plain services such as CollectibleController are not components and so get no entry.
void RegisterCombatComponents(engine::ComponentRegistry& r) {
  r.Register<engine::MaterialHolder>("MaterialHolder");

  // Space objects. SpaceObject itself is abstract for scenes: only its kinds are named, and each
  // kind's record starts with the base's fields, so kinds registered later (enemies, passengers)
  // name these as their base.
  r.Register<EnemySpaceObject, SpaceObject>("EnemySpaceObject");
  // Registered ahead of Player, which names it as its base.
  r.Register<PlayerSpaceObject, SpaceObject>("PlayerSpaceObject");
  // Names its direct base, not SpaceObject: the chain runs Player, PlayerSpaceObject, SpaceObject,
  // and skipping the middle one would leave its fields out of Player's record.
  r.Register<Player, PlayerSpaceObject>("Player");
  // Ally has no Describe of its own, so what data can set on it comes from SpaceObject.
  r.Register<Ally, SpaceObject>("Ally");
  // Goes through EnemySpaceObject, so a saw's record also carries collideWith and coinsToDrop.
  r.Register<Saw, EnemySpaceObject>("Saw");
  // Describes no fields: it finds its collider and camera itself, so naming it on an object that
  // has a BoxCollider2D is enough.
  r.Register<Bounds>("Bounds");

  // The ship.
  r.Register<PlayerMovement>("PlayerMovement");
  r.Register<PlayerGunController>("PlayerGunController");
  r.Register<PlayerGunDisabler>("PlayerGunDisabler");
  r.Register<GameUiController>("GameUiController");
  r.Register<EngineFireSwitcher>("EngineFireSwitcher");
  r.Register<PlayerAnimController>("PlayerAnimController");
  r.Register<ZoomToAspectRatio>("ZoomToAspectRatio");
  r.Register<AspectRatioEnforcer>("AspectRatioEnforcer");

  // Shield and hits.
  r.Register<ShieldController>("ShieldController");
  r.Register<ShieldGraphics>("ShieldGraphics");
  r.Register<ShieldGeneratorView>("ShieldGeneratorView");
  r.Register<ShipGraphicsView>("ShipGraphicsView");
  r.Register<PlayerGunsView>("PlayerGunsView");
  r.Register<ShipGraphicsSpriteView>("ShipGraphicsSpriteView");
  r.Register<PlayerGunsSpriteView>("PlayerGunsSpriteView");
  r.Register<PlayerDamager>("PlayerDamager");
  r.Register<ObjectShaker>("ObjectShaker");
  r.Register<PlayerHitShaker>("PlayerHitShaker");
  r.Register<ShipFader>("ShipFader");
  r.Register<FadeShip>("FadeShip");

  // The support drone.
  r.Register<SupportDrone>("SupportDrone");
  r.Register<MovingDronePosition>("MovingDronePosition");
  r.Register<SupportDroneGunController>("SupportDroneGunController");

  // Power-ups, each kind named with the shared fields first.
  r.Register<PowerupSpawner>("PowerupSpawner");
  // PowerUp gets no entry of its own here; it serves only as the base of these four kinds.
  r.Register<ShieldPowerUp, PowerUp>("ShieldPowerUp");
  r.Register<FireRatePowerUp, PowerUp>("FireRatePowerUp");
  r.Register<RegenPowerUp, PowerUp>("RegenPowerUp");
  r.Register<RainbowPickup, PowerUp>("RainbowPickup");

  // Guns and projectiles.
  r.Register<Gun>("Gun");
  r.Register<Bullet>("Bullet");
  // Belongs on the same object as a Bullet used as a gun's template, but is a separate entry, so a
  // bullet with a single look can do without it.
  r.Register<BulletChanger>("BulletChanger");
  r.Register<BulletController>("BulletController");
  r.Register<Laser>("Laser");
  r.Register<SawLauncher>("SawLauncher");
  r.Register<SalvoController>("SalvoController");
  r.Register<SalvoActivator>("SalvoActivator");
  r.Register<GunHeater>("GunHeater");
  r.Register<GunHeaterController>("GunHeaterController");
#if __has_include("engine/anim/Animator.h")
  // Without the animation module a recoil animator could only pretend; scenes cannot name it then.
  r.Register<GunRecoilAnimator>("GunRecoilAnimator");
#endif
}

}  // namespace game
