#pragma once
// A 2D physics body. While active and enabled it owns a simulated body placed at its object's
// transform; every enabled collider on its object and below it (down to the next rigidbody)
// is part of it.
//
// Each physics step, in order: a transform moved by game code since the last step teleports the
// body there; MovePosition targets set the velocity for that step; the world steps; dynamic and
// kinematic bodies write their new position and rotation back to the transform.
//
// Units: positions in world units, angles in degrees (counter-clockwise), velocities in units/s
// and degrees/s, forces in N, torques in N·m, mass in kg. Gravity is zero in this game;
// gravityScale is kept for completeness.
//
// Values set while the component is not simulated are kept and applied when it becomes active;
// forces added then are applied in the first step after it does.
//
// Box2D moves no body more than 2 units in one step (100 units/s at the 0.02 s step): faster
// velocities, and MovePosition targets farther than that, are cut to it.
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;
class Collider2D;
class PhysicsWorld;
struct PhysicsBody;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: continuous, applied over the next step (N). Impulse: an instant change of momentum (N·s).
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::array<std::string_view, 3> names{"Dynamic", "Kinematic", "Static"};
};
template <>
struct EnumNames<ForceMode2D> {
  static constexpr std::array<std::string_view, 2> names{"Force", "Impulse"};
};
template <>
struct EnumNames<CollisionDetectionMode2D> {
  static constexpr std::array<std::string_view, 2> names{"Discrete", "Continuous"};
};

class Rigidbody2D : public Component {
public:
  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool Simulated() const { return simulated_; }
  // A body that is not simulated keeps its state but takes no part in contacts or queries; turning
  // it off ends its contacts (Exit at the next step).
  void SetSimulated(bool simulated);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees/s
  void SetAngularVelocity(float degreesPerSecond);

  // Dynamic bodies only; others ignore forces, as the solver would.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  float Mass() const { return mass_; }
  void SetMass(float kg);
  float Drag() const { return drag_; }
  void SetDrag(float linearDamping);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDamping);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D CollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode2D mode);

  // Body position and rotation (the transform's while not simulated). Setting them teleports the
  // body and moves the transform with it.
  Vec2 Position() const;
  void SetPosition(Vec2 p);
  float Rotation() const;  // degrees
  void SetRotation(float degrees);
  // Moves to the target during the next step by giving the body the velocity that reaches it
  // (the velocity set before is restored after that step). Meant for kinematic bodies.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(int layerMask = -1) const;
  // The colliders simulated as part of this body.
  int AttachedColliderCount() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody2D>& t);

private:
  friend class PhysicsWorld;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;           // kg
  float drag_ = 0;           // linear damping, 1/s
  float angularDrag_ = 0.05f;  // angular damping, 1/s
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;

  // Kept while there is no simulated body, and applied when one is created.
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // degrees/s
  Vec2 pendingForce_{};
  float pendingTorque_ = 0;
  float pendingAngularImpulse_ = 0;

  bool hasMoveTarget_ = false;
  bool hasRotationTarget_ = false;
  Vec2 moveTarget_{};
  float rotationTarget_ = 0;
  Vec2 savedVelocity_{};
  float savedAngularVelocity_ = 0;

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
