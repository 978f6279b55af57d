/*
 * Runs a boss fight as one coroutine that alternates wing motors, gun heating, gun fire and
 * glides. Start builds the two motor settings before the coroutine can read them. The Expand
 * methods choose which setting each joint gets, while SetMotors and RestartMotorsAsync switch the
 * motors off and on. Each phase of the loop opens with an Expand call and closes with StopGuns and
 * a motor restart, so the next one begins with its guns off.
 */
#include "game/bosses/BossSatellite.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/tasks/FrameAsync.h"
#include "game/bosses/BossGunController.h"
#include "game/bosses/BossMover.h"
#include "game/combat/GunHeaterController.h"

namespace game {

using engine::FrameAsync;

void BossSatellite::Describe(engine::TypeBuilder<BossSatellite>& t) {
  t.Field("centralBody", &BossSatellite::centralBody)
      .Field("jointLeft", &BossSatellite::jointLeft)
      .Field("jointRight", &BossSatellite::jointRight)
      .Field("expandingSpeed", &BossSatellite::expandingSpeed, 0.0f, 2.0f)
      .Field("bossMover", &BossSatellite::bossMover)
      .Field("bossGunController", &BossSatellite::bossGunController)
      .Field("gunHeaterController", &BossSatellite::gunHeaterController);
}

void BossSatellite::Start() {
  // The speeds are taken once: with the default expandingSpeed of 1 they are -1 and +1, and a
  // later change of expandingSpeed does not reach motors already built.
  toLeftMotor = engine::JointMotor2D{-expandingSpeed, kMotorForce};
  toRightMotor = engine::JointMotor2D{expandingSpeed, kMotorForce};
  if (!bossMover || !bossGunController || !gunHeaterController || !jointLeft || !jointRight)
    engine::Log::Error(
        "{}: the satellite misses its mover, gun controller, heaters or wing joints; "
        "it plays its sequence without them",
        gameObject().Path());
  StartRoutine(SequenceAsync());
}

// The joints get opposite speeds, where the one-wing methods give both the same. Switching the
// motors on is left to the restart that comes before it.
void BossSatellite::ExpandBothWings() {
  if (auto* left = jointLeft.Get()) left->SetMotor(toLeftMotor);
  if (auto* right = jointRight.Get()) right->SetMotor(toRightMotor);
}

void BossSatellite::ExpandLeftWing() {
  if (auto* left = jointLeft.Get()) left->SetMotor(toLeftMotor);
  if (auto* right = jointRight.Get()) right->SetMotor(toLeftMotor);
  SetMotors(true);
}

void BossSatellite::ExpandRightWing() {
  if (auto* left = jointLeft.Get()) left->SetMotor(toRightMotor);
  if (auto* right = jointRight.Get()) right->SetMotor(toRightMotor);
}

void BossSatellite::SetMotors(bool on) {
  if (auto* right = jointRight.Get()) right->SetUseMotor(on);
  if (auto* left = jointLeft.Get()) left->SetUseMotor(on);
}

// Without the wait both switches would fall in the same frame and the motors would never be seen
// off.
engine::Task BossSatellite::RestartMotorsAsync() {
  SetMotors(false);
  co_await FrameAsync::WaitForNextFrame();
  SetMotors(true);
}

void BossSatellite::StopGuns() {
  if (auto* guns = bossGunController.Get()) guns->DisableAllGuns();
  if (auto* heat = gunHeaterController.Get()) heat->CoolDownAllGuns();
}

// No glide or heating is awaited: the fixed delays alone keep the pieces in step.
engine::Task BossSatellite::SequenceAsync() {
  // Every call below goes through a Ref: a piece removed from the scene is skipped, never touched.
  if (auto* m = bossMover.Get()) m->MoveToCenter();
  if (auto* guns = bossGunController.Get()) guns->DisableAllGuns();
  co_await FrameAsync::DelayAsync(3);
  co_await RestartMotorsAsync();

  for (;;) {
    // First phase, 4.5 s: 1.5 s of heating before the guns open, then 3 s with all three groups
    // on.
    ExpandBothWings();
    if (auto* heat = gunHeaterController.Get()) {
      heat->HeatUpLeftGuns();
      heat->HeatUpRightGuns();
      heat->HeatUpCenterGuns();
    }
    co_await FrameAsync::DelayAsync(1.5f);
    if (auto* guns = bossGunController.Get()) {
      guns->EnableLeftGuns();
      guns->EnableRightGuns();
      guns->EnableCenterGuns();
    }
    co_await FrameAsync::DelayAsync(3);
    StopGuns();
    co_await RestartMotorsAsync();

    // Second phase, 9.5 s (1.5 + 2 + 3 + 3): the left guns are neither heated nor enabled, and the
    // others stay on through both glides.
    ExpandLeftWing();
    if (auto* heat = gunHeaterController.Get()) {
      heat->HeatUpCenterGuns();
      heat->HeatUpRightGuns();
    }
    co_await FrameAsync::DelayAsync(1.5f);
    if (auto* guns = bossGunController.Get()) {
      guns->EnableRightGuns();
      guns->EnableCenterGuns();
    }
    co_await FrameAsync::DelayAsync(2);
    if (auto* m = bossMover.Get()) m->MoveToRight();
    co_await FrameAsync::DelayAsync(3);
    if (auto* m = bossMover.Get()) m->MoveToCenter();
    co_await FrameAsync::DelayAsync(3);
    StopGuns();
    co_await RestartMotorsAsync();

    // Third phase, 8 s (1.5 + 2 + 3 + 1.5): the mirror of the second, with the right guns left
    // out.
    ExpandRightWing();
    if (auto* heat = gunHeaterController.Get()) {
      heat->HeatUpLeftGuns();
      heat->HeatUpCenterGuns();
    }
    co_await FrameAsync::DelayAsync(1.5f);
    if (auto* guns = bossGunController.Get()) {
      guns->EnableLeftGuns();
      guns->EnableCenterGuns();
    }
    co_await FrameAsync::DelayAsync(2);
    if (auto* m = bossMover.Get()) m->MoveToLeft();
    co_await FrameAsync::DelayAsync(3);
    if (auto* m = bossMover.Get()) m->MoveToCenter();
    // Half the time the return from the right gets, so a glide longer than 1.5 s runs on into the
    // next pass.
    co_await FrameAsync::DelayAsync(1.5f);
    StopGuns();
    co_await RestartMotorsAsync();
  }
}

}  // namespace game
