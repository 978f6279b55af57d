/*
 * Fills the component registry in one call, pairing each scene type with a name string. A type
 * that builds on another described type also passes that base, so the base's fields are taken in
 * ahead of its own. EnemySpaceObject is seen to first because the enemy kinds name it as their
 * base; the remaining entries are grouped by theme. The last step links an animation event instead
 * of a component, which is how a finished explosion animation reaches AnimationEnded.
 */
#include "game/enemies/EnemyComponents.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/SpaceObject.h"
#include "game/enemies/AimAndFireEnemy.h"
#include "game/enemies/AnimatorRandomEnabler.h"
#include "game/enemies/BackgroundController.h"
#include "game/enemies/BackgroundPartController.h"
#include "game/enemies/BackgroundPartSimpleController.h"
#include "game/enemies/BigExplosionSpawner.h"
#include "game/enemies/BrokenMeteor.h"
#include "game/enemies/BrokenMeteorSpawner.h"
#include "game/enemies/BufferEnemy.h"
#include "game/enemies/BufferLink.h"
#include "game/enemies/BufferShield.h"
#include "game/enemies/ChildObjectEnabler.h"
#include "game/enemies/CogAnchor.h"
#include "game/enemies/CustomPathFollower.h"
#include "game/enemies/DamagableEnemy.h"
#include "game/enemies/DestroyObjectAfterDelay.h"
#include "game/enemies/EnemyBinding.h"
#include "game/enemies/EnemyEnabler.h"
#include "game/enemies/ExplosionAnim.h"
#include "game/enemies/ExplosionAnimDelay.h"
#include "game/enemies/ExplosionSpawner.h"
#include "game/enemies/FollowPathController.h"
#include "game/enemies/ForwardMovingEnemy.h"
#include "game/enemies/LaseringAttack.h"
#include "game/enemies/LastDestructableEnemy.h"
#include "game/enemies/MapEyeAnimationPlayer.h"
#include "game/enemies/Meteor.h"
#include "game/enemies/MeteorPart.h"
#include "game/enemies/MeteorShower.h"
#include "game/enemies/MeteorShowerIndicator.h"
#include "game/enemies/MoveY.h"
#include "game/enemies/ObjectTiedEnemy.h"
#include "game/enemies/OnDeathAlpha.h"
#include "game/enemies/OnDeathDestroyer.h"
#include "game/enemies/ParticleExploder.h"
#include "game/enemies/ParticleExplosionAnim.h"
#include "game/enemies/PassiveShip.h"
#include "game/enemies/Path.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollowingEnemyGroup.h"
#include "game/enemies/PathNode.h"
#include "game/enemies/PlayerFollowingEnemy.h"
#include "game/enemies/PrototypeShootDrill.h"
#include "game/enemies/RocketIndicator.h"
#include "game/enemies/RotateZ.h"
#include "game/enemies/WaveEnabler.h"

namespace game {

void RegisterEnemyComponents(engine::ComponentRegistry& r) {
  // Find prevents a second entry when the combat components are already registered. This has to
  // stay ahead of the enemy kinds, which build on the entry.
  if (!r.Find<EnemySpaceObject>()) r.Register<EnemySpaceObject, SpaceObject>("EnemySpaceObject");

  // Wave timeline and hold-backs.
  r.Register<WaveEnabler>("WaveEnabler");
  // Scenes write its enemySpaceObject reference as an object path plus a type name, such as
  // Enemy#ForwardMovingEnemy. The type part matches a string given here, so renaming an entry
  // means changing the scenes that use it.
  r.Register<EnemyEnabler>("EnemyEnabler");
  r.Register<ChildObjectEnabler>("ChildObjectEnabler");

  // Regular enemy kinds.
  r.Register<ForwardMovingEnemy, EnemySpaceObject>("ForwardMovingEnemy");
  // The second type argument must match the class's real base, or the inherited fields are not
  // taken in.
  r.Register<AimAndFireEnemy, EnemySpaceObject>("AimAndFireEnemy");
  r.Register<PlayerFollowingEnemy, EnemySpaceObject>("PlayerFollowingEnemy");
  r.Register<PassiveShip, EnemySpaceObject>("PassiveShip");
  // Its own Describe adds nothing, so the scene fields it has come from EnemySpaceObject and
  // SpaceObject.
  r.Register<DamagableEnemy, EnemySpaceObject>("DamagableEnemy");
  r.Register<ObjectTiedEnemy, EnemySpaceObject>("ObjectTiedEnemy");
  // No base is passed: it derives from Component and IAbleToAttack, not from EnemySpaceObject, and
  // describes its own four fields.
  r.Register<LaseringAttack>("LaseringAttack");

  // Linked enemies and meteors.
  r.Register<EnemyBinding>("EnemyBinding");
  // Only delay is described; currentDelay is run-time state, so a scene cannot preset the elapsed
  // time.
  r.Register<DestroyObjectAfterDelay>("DestroyObjectAfterDelay");
  r.Register<BufferEnemy, EnemySpaceObject>("BufferEnemy");
  r.Register<BufferLink>("BufferLink");
  r.Register<BufferShield>("BufferShield");
  // Its enemyParts list refers to ObjectTiedEnemy components, which have their own entry above.
  r.Register<LastDestructableEnemy, EnemySpaceObject>("LastDestructableEnemy");
  r.Register<Meteor, EnemySpaceObject>("Meteor");
  r.Register<MeteorPart, EnemySpaceObject>("MeteorPart");
  r.Register<BrokenMeteor>("BrokenMeteor");
  r.Register<BrokenMeteorSpawner>("BrokenMeteorSpawner");

  // Path following.
  r.Register<FollowPathController>("FollowPathController");
  r.Register<PathFollowingEnemyGroup>("PathFollowingEnemyGroup");
  r.Register<Path>("Path");
  r.Register<PathNode>("PathNode");
  // Not to be confused with PathFollowerObject, the element type of FollowPathController's
  // pathFollowers list, which is read as part of that field and has no entry here.
  r.Register<PathFollower>("PathFollower");

  // Death reactions and indicators.
  r.Register<OnDeathDestroyer>("OnDeathDestroyer");
  r.Register<OnDeathAlpha>("OnDeathAlpha");
  r.Register<MeteorShower>("MeteorShower");
  r.Register<MeteorShowerIndicator>("MeteorShowerIndicator");
  r.Register<RocketIndicator>("RocketIndicator");

  // Backdrop, scenery motion and decorative animation.
  r.Register<BackgroundController>("BackgroundController");
  r.Register<BackgroundPartController>("BackgroundPartController");
  r.Register<BackgroundPartSimpleController>("BackgroundPartSimpleController");
  r.Register<MoveY>("MoveY");
  r.Register<RotateZ>("RotateZ");
  r.Register<CogAnchor>("CogAnchor");
  r.Register<AnimatorRandomEnabler>("AnimatorRandomEnabler");
  // Samples its own pathCreator, so it works without a FollowPathController.
  r.Register<CustomPathFollower>("CustomPathFollower");
  r.Register<MapEyeAnimationPlayer>("MapEyeAnimationPlayer");
  r.Register<PrototypeShootDrill>("PrototypeShootDrill");

  // Explosions.
  r.Register<ExplosionAnim>("ExplosionAnim");
  // ExplosionAnim describes no fields, so deactivationDelay is the only one a scene can set here.
  r.Register<ExplosionAnimDelay, ExplosionAnim>("ExplosionAnimDelay");
  r.Register<ParticleExplosionAnim, ExplosionAnim>("ParticleExplosionAnim");
  r.Register<ParticleExploder>("ParticleExploder");
  // ExplosionSpawner is passed as the base without an entry of its own here: its constructor is
  // protected. Its Describe supplies explosionTemplate to this kind.
  r.Register<BigExplosionSpawner, ExplosionSpawner>("BigExplosionSpawner");
  // The end event of every explosion animation hands the explosion back to its spawner.
  engine::AnimationEvents::Register<ExplosionAnim>("AnimationEnded", &ExplosionAnim::AnimationEnded);
}

}  // namespace game
