#pragma once
// The satellite boss's whole behaviour: one endless, timed attack sequence started at Start (after
// the two wing motors are made: toLeftMotor = (-expandingSpeed, 10000), toRightMotor =
// (+expandingSpeed, 10000)). Seconds are game time.
//
//    1. glide to the centre; all guns off; 3 s          (1 and 2 run once)
//    2. restart the motors
//    3. expand both wings; heat left, right, centre; 1.5 s
//    4. left, right, centre guns on; 3 s
//    5. all guns off; cool all; restart the motors
//    6. expand the left wing; heat centre, right; 1.5 s
//    7. right and centre guns on; 2 s
//    8. glide right; 3 s              9. glide to the centre; 3 s
//   10. all guns off; cool all; restart the motors
//   11. expand the right wing; heat left, centre; 1.5 s
//   12. left and centre guns on; 2 s
//   13. glide left; 3 s              14. glide to the centre; 1.5 s
//   15. all guns off; cool all; restart the motors; back to 3
// One pass of 3 to 15 lasts 22 s plus the three frames of its motor restarts. The wing moves are
// exactly these: both wings = left joint gets toLeftMotor, right joint toRightMotor; left wing =
// both joints get toLeftMotor, then both motors on (right first); right wing = both joints get
// toRightMotor; a restart = both motors off (right, then left), one frame, both on (right, then
// left). Which way a wing moves follows from its joint's axis in the scene.
//
// The sequence pays no attention to the boss's health or death: it sits on the body's object and
// ends when that object is switched off with the destroyed body.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/JointMotor2D.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody2D;
class SliderJoint2D;
}  // namespace engine

namespace game {

class BossGunController;
class BossMover;
class GunHeaterController;

class BossSatellite : public engine::Component {
public:
  static constexpr float kMotorForce = 10000;  // N

  static void Describe(engine::TypeBuilder<BossSatellite>& t);

  void Start() override;

  // Editor-set.
  engine::Ref<engine::Rigidbody2D> centralBody;
  engine::Ref<engine::SliderJoint2D> jointLeft;
  engine::Ref<engine::SliderJoint2D> jointRight;
  float expandingSpeed = 1;  // units/s, 0 to 2
  engine::Ref<BossMover> bossMover;
  engine::Ref<BossGunController> bossGunController;
  engine::Ref<GunHeaterController> gunHeaterController;

  // Run-time.
  engine::JointMotor2D toLeftMotor;
  engine::JointMotor2D toRightMotor;

private:
  engine::Task SequenceAsync();
  engine::Task RestartMotorsAsync();
  void ExpandBothWings();
  void ExpandLeftWing();
  void ExpandRightWing();
  void SetMotors(bool on);
  void StopGuns();
};

}  // namespace game
