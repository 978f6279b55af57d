#pragma once
// Motor settings of a slider joint: the speed it drives the joint at and the force it may spend.
namespace engine {

template <class T>
class TypeBuilder;

struct JointMotor2D {
  float motorSpeed = 0;        // units/s along the joint axis
  float maxMotorTorque = 10000;  // the largest force the motor applies, N (named as the editor names it)

  static void Describe(TypeBuilder<JointMotor2D>& t);
};

}  // namespace engine
