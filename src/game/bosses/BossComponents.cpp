/*
 * Enters the boss component types in the engine's registry, each under a string equal to its class
 * name. A second template argument names the base type, and bases registered here come before the
 * types that use them. The final call goes to a different table, which links an animation event
 * name to a method of the right drill arm.
 */
#include "game/bosses/BossComponents.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/bosses/ActivateMechanicsStep.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossBackgroundController.h"
#include "game/bosses/BossBackgroundLayer.h"
#include "game/bosses/BossBackgroundLayerPart.h"
#include "game/bosses/BossEye.h"
#include "game/bosses/BossEyesController.h"
#include "game/bosses/BossEyesDelayStep.h"
#include "game/bosses/BossEyesLaserActivationStep.h"
#include "game/bosses/BossEyesMoveTriggerStep.h"
#include "game/bosses/BossEyesMovementStep.h"
#include "game/bosses/BossEyesRotateAroundStep.h"
#include "game/bosses/BossEyesRotationStep.h"
#include "game/bosses/BossEyesRotatorToTarget.h"
#include "game/bosses/BossEyesRotatorToValue.h"
#include "game/bosses/BossGunController.h"
#include "game/bosses/BossHealthBarActivator.h"
#include "game/bosses/BossHealthbar.h"
#include "game/bosses/BossMover.h"
#include "game/bosses/BossPart.h"
#include "game/bosses/BossSatellite.h"
#include "game/bosses/CandyBossHealthbarActivator.h"
#include "game/bosses/ChargeStep.h"
#include "game/bosses/DeactivateMechanicsStep.h"
#include "game/bosses/DebrisController.h"
#include "game/bosses/DebrisEnemy.h"
#include "game/bosses/DrillCharger.h"
#include "game/bosses/DrillLeftArmController.h"
#include "game/bosses/DrillRightArmController.h"
#include "game/bosses/LaunchSawStep.h"
#include "game/bosses/MoveStep.h"
#include "game/bosses/RotateObjectsAround.h"
#include "game/bosses/ThrowDebrisStep.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/SpaceObject.h"

namespace game {

void RegisterBossComponents(engine::ComponentRegistry& r) {
  // Find prevents a second registration when the combat components came first. The boss types
  // below have no such test, so a second call of this function would register them again.
  if (!r.Find<EnemySpaceObject>()) r.Register<EnemySpaceObject, SpaceObject>("EnemySpaceObject");

  // Framework: body and parts, the runner and its generic steps, mover, guns, bar, backdrop.
  r.Register<Boss, EnemySpaceObject>("Boss");
  // Names the same base as Boss, so a part has the enemy fields as well as its own.
  r.Register<BossPart, EnemySpaceObject>("BossPart");
  // Listed with the shared framework rather than under the eye group, although its name begins
  // like the eye types.
  r.Register<BossEyesController>("BossEyesController");
  // The class derives from BossStep, but no base is named in this call.
  r.Register<ActivateMechanicsStep>("ActivateMechanicsStep");
  r.Register<DeactivateMechanicsStep>("DeactivateMechanicsStep");
  r.Register<BossMover>("BossMover");
  r.Register<BossGunController>("BossGunController");
  r.Register<BossHealthbar>("BossHealthbar");
  r.Register<BossHealthBarActivator>("BossHealthBarActivator");
  // Follows BossHealthBarActivator because it names that type as its base; keep this order when
  // moving lines.
  r.Register<CandyBossHealthbarActivator, BossHealthBarActivator>("CandyBossHealthbarActivator");
  // The three backdrop types work as a chain: the controller refers to layers, and each layer
  // refers to its parts.
  r.Register<BossBackgroundController>("BossBackgroundController");
  r.Register<BossBackgroundLayer>("BossBackgroundLayer");
  // This class declares no Describe; its Start fills the members at run time.
  r.Register<BossBackgroundLayerPart>("BossBackgroundLayerPart");

  // Satellite.
  r.Register<BossSatellite>("BossSatellite");
  r.Register<RotateObjectsAround>("RotateObjectsAround");

  // Eye.
  r.Register<BossEye>("BossEye");
  r.Register<BossEyesLaserActivationStep>("BossEyesLaserActivationStep");
  r.Register<BossEyesDelayStep>("BossEyesDelayStep");
  r.Register<BossEyesMovementStep>("BossEyesMovementStep");
  r.Register<BossEyesMoveTriggerStep>("BossEyesMoveTriggerStep");
  r.Register<BossEyesRotateAroundStep>("BossEyesRotateAroundStep");
  r.Register<BossEyesRotationStep>("BossEyesRotationStep");
  // Both rotators name BossEyesRotator as their base, which gets no entry of its own in this
  // function.
  r.Register<BossEyesRotatorToTarget, BossEyesRotator>("BossEyesRotatorToTarget");
  r.Register<BossEyesRotatorToValue, BossEyesRotator>("BossEyesRotatorToValue");

  // Drill.
  r.Register<DrillCharger>("DrillCharger");
  r.Register<DrillLeftArmController>("DrillLeftArmController");
  // The right arm has a second entry at the end of the function. The event string there has to
  // match the one in the animation, even if the method is renamed.
  r.Register<DrillRightArmController>("DrillRightArmController");
  r.Register<DebrisController>("DebrisController");
  // Debris builds on EnemySpaceObject like the body and the parts, so it too relies on the check
  // at the top.
  r.Register<DebrisEnemy, EnemySpaceObject>("DebrisEnemy");
  r.Register<ChargeStep>("ChargeStep");
  r.Register<LaunchSawStep>("LaunchSawStep");
  r.Register<MoveStep>("MoveStep");
  r.Register<ThrowDebrisStep>("ThrowDebrisStep");
  // The saw leaves the right arm at the shooting frame of its "LaunchSaw" animation.
  engine::AnimationEvents::Register<DrillRightArmController>(
      "TriggerShootFromAnimation", &DrillRightArmController::TriggerShootFromAnimation);
}

}  // namespace game
