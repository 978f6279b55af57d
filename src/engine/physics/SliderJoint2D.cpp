/*
 * Holds the settings of a slider joint and keeps a Box2D prismatic joint in step with them. A new
 * connected body, angle or collision flag destroys the joint and builds another through the world,
 * while motor and limit changes are written into the live joint by ApplySettings. Each setter
 * stores its value first, so it also works while no joint exists. OnEnable and OnDisable add the
 * component to the physics world and remove it.
 */
#include "engine/physics/SliderJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void JointMotor2D::Describe(TypeBuilder<JointMotor2D>& t) {
  t.Field("motorSpeed", &JointMotor2D::motorSpeed).Field("maxMotorTorque", &JointMotor2D::maxMotorTorque, 0.0f, 1e9f);
}

void JointTranslationLimits2D::Describe(TypeBuilder<JointTranslationLimits2D>& t) {
  t.Field("min", &JointTranslationLimits2D::min).Field("max", &JointTranslationLimits2D::max);
}

void SliderJoint2D::Describe(TypeBuilder<SliderJoint2D>& t) {
  t.Field("connectedBody", &SliderJoint2D::connectedBody_)
      .Field("angle", &SliderJoint2D::angle_)
      .Field("enableCollision", &SliderJoint2D::enableCollision_)
      .Field("useMotor", &SliderJoint2D::useMotor_)
      .Field("motor", &SliderJoint2D::motor_)
      .Field("useLimits", &SliderJoint2D::useLimits_)
      .Field("limits", &SliderJoint2D::limits_);
}

void SliderJoint2D::SetConnectedBody(Rigidbody2D* body) {
  // Get() alone is not enough: a reference can read null and still count as set, and passing null
  // must then clear it and recreate the joint.
  if (connectedBody_.Get() == body && connectedBody_.WasSet() == (body != nullptr)) return;
  connectedBody_ = body;
  Recreate();
}

void SliderJoint2D::SetAngle(float degrees) {
  if (degrees == angle_) return;
  angle_ = degrees;
  Recreate();
}

void SliderJoint2D::SetEnableCollision(bool enable) {
  if (enable == enableCollision_) return;
  enableCollision_ = enable;
  Recreate();
}

void SliderJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplySettings();
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor) {
  motor_ = motor;
  ApplySettings();
}

void SliderJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  ApplySettings();
}

void SliderJoint2D::SetLimits(const JointTranslationLimits2D& limits) {
  limits_ = limits;
  ApplySettings();
}

float SliderJoint2D::JointTranslation() const {
  return joint_ ? static_cast<const b2PrismaticJoint*>(joint_)->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::JointSpeed() const {
  return joint_ ? static_cast<const b2PrismaticJoint*>(joint_)->GetJointSpeed() : 0.0f;
}

// The old joint has to go before a new one is tried. Without a world there is nothing to replace,
// and the stored settings simply wait.
void SliderJoint2D::Recreate() {
  if (!world_) return;
  world_->DestroyJoint(*this);
  world_->TryCreateJoint(*this);
}

void SliderJoint2D::ApplySettings() {
  if (!joint_) return;
  auto* j = static_cast<b2PrismaticJoint*>(joint_);
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(std::isfinite(motor_.motorSpeed) ? motor_.motorSpeed : 0.0f);
  // A prismatic motor pushes along a line, so the value named torque is used as a force. Negative
  // or non-finite limits become 0, which leaves the motor without strength.
  j->SetMaxMotorForce(std::isfinite(motor_.maxMotorTorque) ? std::max(0.0f, motor_.maxMotorTorque) : 0.0f);
  j->EnableLimit(useLimits_);
  // Non-finite ends are replaced before sorting, since NaN breaks comparisons. Box2D requires
  // lower <= upper, so swapped ends are put in order: min 3, max -1 becomes -1 to 3.
  const float a = std::isfinite(limits_.min) ? limits_.min : 0.0f;
  const float b = std::isfinite(limits_.max) ? limits_.max : 0.0f;
  j->SetLimits(std::min(a, b), std::max(a, b));
}

void SliderJoint2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetRuntime())) w->AddJoint(*this);
}

void SliderJoint2D::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

}  // namespace engine
