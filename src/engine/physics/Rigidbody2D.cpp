/*
 * Stores a body's settings and passes them on to its Box2D body while one exists. Most setters
 * reject bad input, store the value, then forward it to body_->main; getters for motion and pose
 * read the live body first and fall back to the stored fields or the transform. Changes of type,
 * simulation and mass go through world_ instead. Several methods use world_ after testing only
 * body_, so a body must never be attached without its world. Angles are degrees here and radians
 * in Box2D, converted at each call.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Returns true when the caller must stop. Callers test it first in their conditions, so a bad
// value is reported even on a body type that would ignore the call.
bool Reject(const Rigidbody2D& rb, const char* what, bool ok) {
  if (!ok)
    Log::Warning("Rigidbody2D on {}: {} is not a finite number and was ignored",
                 rb.GetGameObject() ? rb.GetGameObject()->Path() : std::string("a detached object"), what);
  return !ok;
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  // A static body has no motion, so the stored velocities are cleared before the rebuild can read
  // them.
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (world_) world_->RebuildRigidbody(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (world_) world_->SetSimulated(*this, simulated);
}

// velocity_ only holds the last value set, while the solver changes the real one each step, so a
// live body is asked directly.
Vec2 Rigidbody2D::Velocity() const {
  if (body_) {
    const b2Vec2 v = body_->main->GetLinearVelocity();
    return {v.x, v.y};
  }
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (Reject(*this, "velocity", Finite(v)) || bodyType_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  if (body_) body_->main->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->main->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (Reject(*this, "angular velocity", std::isfinite(degreesPerSecond)) || bodyType_ == RigidbodyType2D::Static)
    return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->main->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Without a body, a force is summed for later, but an impulse changes the stored velocity at once
// by impulse / mass: 6 N·s on 2 kg adds 3 units/s. With a body, the true argument wakes it if it
// sleeps.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (Reject(*this, "force", Finite(force)) || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    if (mode == ForceMode2D::Force) pendingForce_ += force;
    else velocity_ += force / mass_;
    return;
  }
  if (mode == ForceMode2D::Force) body_->main->ApplyForceToCenter({force.x, force.y}, true);
  else body_->main->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (Reject(*this, "torque", std::isfinite(torque)) || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    // Unlike a linear impulse, this cannot be turned into a velocity here: that takes the
    // rotational inertia, and only the mass is stored.
    if (mode == ForceMode2D::Force) pendingTorque_ += torque;
    else pendingAngularImpulse_ += torque;
    return;
  }
  if (mode == ForceMode2D::Force) body_->main->ApplyTorque(torque, true);
  else body_->main->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::SetMass(float kg) {
  // Written as !(kg > 0) so that NaN is refused along with zero and negatives; isfinite then
  // catches infinity. AddForce divides by mass_, so it must stay positive.
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::Warning("Rigidbody2D on {}: mass {} must be a positive number; keeping {}",
                 GetGameObject() ? GetGameObject()->Path() : std::string("a detached object"), kg, mass_);
    return;
  }
  mass_ = kg;
  if (body_) world_->ApplyMass(*body_);
}

void Rigidbody2D::SetDrag(float linearDamping) {
  if (Reject(*this, "drag", std::isfinite(linearDamping))) return;
  // Negative damping would add speed, so it becomes 0. The value is stored for every body type but
  // forwarded only to a dynamic one.
  drag_ = linearDamping < 0 ? 0 : linearDamping;
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic) body_->main->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float angularDamping) {
  if (Reject(*this, "angular drag", std::isfinite(angularDamping))) return;
  angularDrag_ = angularDamping < 0 ? 0 : angularDamping;
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic) body_->main->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (Reject(*this, "gravity scale", std::isfinite(scale))) return;
  gravityScale_ = scale;
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic) body_->main->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic) {
    body_->main->SetFixedRotation(freeze);  // resets the mass from the fixtures: put ours back
    world_->ApplyMass(*body_);
  }
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic) body_->main->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::Position() const {
  if (body_) {
    const b2Vec2 p = body_->main->GetPosition();
    return {p.x, p.y};
  }
  return GetGameObject() ? Vec2(transform().Position()) : Vec2{};
}

// Moves the transform, the Box2D body and the pose copies in body_ together. The transform goes
// first because the copies are read back from it; z is kept, since physics has no depth.
void Rigidbody2D::SetPosition(Vec2 p) {
  if (Reject(*this, "position", Finite(p)) || !GetGameObject()) return;
  Transform& t = transform();
  t.SetPosition({p.x, p.y, t.Position().z});
  if (body_) {
    // SetTransform takes both position and angle, so the current angle is passed back unchanged.
    body_->main->SetTransform({p.x, p.y}, body_->main->GetAngle());
    body_->world = t.WorldMatrix();
    body_->rotation = t.Rotation();
  }
}

// Box2D does not wrap its angle, so after full turns the result can lie beyond 360 degrees.
float Rigidbody2D::Rotation() const {
  if (body_) return body_->main->GetAngle() * kRad2Deg;
  return GetGameObject() ? transform().Rotation() : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (Reject(*this, "rotation", std::isfinite(degrees)) || !GetGameObject()) return;
  Transform& t = transform();
  t.SetRotation(degrees);
  // The mirror of SetPosition: the body keeps its position, and the copies are refreshed after the
  // transform has turned.
  if (body_) {
    body_->main->SetTransform(body_->main->GetPosition(), degrees * kDeg2Rad);
    body_->world = t.WorldMatrix();
    body_->rotation = t.Rotation();
  }
}

// Only records the target, for the next step to use; a second call before that step replaces the
// first. Without a body no step would carry it out, so the object jumps there at once.
void Rigidbody2D::MovePosition(Vec2 target) {
  if (Reject(*this, "move target", Finite(target))) return;
  if (!body_) {
    SetPosition(target);
    return;
  }
  moveTarget_ = target;
  hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (Reject(*this, "rotation target", std::isfinite(degrees))) return;
  if (!body_) {
    SetRotation(degrees);
    return;
  }
  rotationTarget_ = degrees;
  hasRotationTarget_ = true;
}

// True as soon as one of the body's colliders touches the other; a body that does not exist
// touches nothing.
bool Rigidbody2D::IsTouching(const Collider2D& other) const {
  if (!body_) return false;
  for (const Collider2D* c : body_->colliders)
    if (world_->IsTouching(*c, other)) return true;
  return false;
}

bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
  if (!body_) return false;
  for (const Collider2D* c : body_->colliders)
    if (world_->IsTouchingLayers(*c, layerMask)) return true;
  return false;
}

int Rigidbody2D::AttachedColliderCount() const { return body_ ? static_cast<int>(body_->colliders.size()) : 0; }

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  // The lower limit on mass is above zero, in line with SetMass, because AddForce divides by it.
  t.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("simulated", &Rigidbody2D::simulated_)
      .Field("mass", &Rigidbody2D::mass_, 0.0001, 1e6)
      .Field("drag", &Rigidbody2D::drag_, 0.0f, 1e6f)
      .Field("angularDrag", &Rigidbody2D::angularDrag_, 0.0f, 1e6f)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("collisionDetection", &Rigidbody2D::collisionDetection_);
}

// Without a physics world nothing is registered, and the setters then just store their values.
void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetRuntime())) w->AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveRigidbody(*this);
}

}  // namespace engine
