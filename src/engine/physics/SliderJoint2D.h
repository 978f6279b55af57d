#pragma once
// Lets the Rigidbody2D on the same object slide along one axis relative to `connectedBody` (or
// to the world when none is set), optionally driven by a motor and held within limits.
//
// The axis is `angle` degrees counter-clockwise from the body's local x axis, fixed when the
// joint is created (on enable, or at the first step where both bodies are simulated). The
// joint's translation is measured from the placement at creation: 0 there, positive along the
// axis. A positive motor speed moves this body along the axis, at most `maxMotorTorque` newtons
// being spent on it. Motor and limit changes apply at once.
//
// The joint is re-created by the world when one of its bodies is rebuilt (type change, or the
// connected body coming back after being disabled).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/JointMotor2D.h"
#include "engine/physics/JointTranslationLimits2D.h"

class b2Joint;

namespace engine {

template <class T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody2D;

class SliderJoint2D : public Component {
public:
  Rigidbody2D* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  float Angle() const { return angle_; }
  void SetAngle(float degrees);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  const JointMotor2D& Motor() const { return motor_; }
  void SetMotor(const JointMotor2D& motor);
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  const JointTranslationLimits2D& Limits() const { return limits_; }
  void SetLimits(const JointTranslationLimits2D& limits);

  // Present while the joint is simulated.
  bool IsSimulated() const { return joint_ != nullptr; }
  float JointTranslation() const;  // units along the axis since creation
  float JointSpeed() const;        // units/s

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<SliderJoint2D>& t);

private:
  friend class PhysicsWorld;
  void Recreate();
  void ApplySettings();

  Ref<Rigidbody2D> connectedBody_;
  float angle_ = 0;  // degrees from the body's local x axis
  bool enableCollision_ = false;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointTranslationLimits2D limits_;

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool warnedNoBody_ = false;
};

}  // namespace engine
