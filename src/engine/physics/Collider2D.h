#pragma once
// Base of the 2D colliders. A collider is simulated while it is active and enabled: it then
// belongs to the nearest enabled Rigidbody2D on its own object or above it (a compound body), or,
// without one, to an implicit static body placed by its own transform each step. The shape
// follows the transform's scale and, for colliders on child objects, their placement relative to
// the rigidbody; changes are picked up at the next physics step. Which rigidbody it belongs to
// is decided when it is enabled (or when a rigidbody above it comes or goes): moving it under
// another rigidbody while it stays active keeps it on the old one until it is re-enabled.
//
// Contacts: a pair in which either collider is a trigger reports OnTriggerEnter2D / Stay2D /
// Exit2D, any other pair OnCollisionEnter2D / Stay2D / Exit2D (see PhysicsWorld for the rules).
// The collider's layer is its object's layer.
//
// Disabling the collider (or deactivating its object) ends its contacts: the other side hears
// Exit at the next physics step; destroying it delivers the pending Exits to the other side right
// away, while the collider can still be named.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Fixture;

namespace engine {

template <class T>
class TypeBuilder;
class ColliderShape;
class PhysicsWorld;
class Rigidbody2D;
struct PhysicsBody;

class Collider2D : public Component {
public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The rigidbody this collider is simulated with; null without one (or while not simulated).
  Rigidbody2D* AttachedRigidbody() const;
  // True when the world point lies inside the simulated shape (as of the last physics step).
  bool OverlapPoint(Vec2 worldPoint) const;
  // World-space bounding box of the shape as the transform places it now.
  Rect Bounds() const;
  // Touching as of the last physics step (contacts or trigger overlap).
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(int layerMask = -1) const;
  // Number of simulated pieces (0 when not simulated or when the shape is degenerate).
  int ShapeCount() const { return static_cast<int>(fixtures_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<Collider2D>& t);

protected:
  // Appends the shape in the body's space: `toBody` maps the collider's local space there.
  virtual void BuildShape(const Affine2& toBody, ColliderShape& out) const = 0;
  // The shape's world bounding box when its local space maps to the world by `toWorld`.
  virtual Rect ComputeBounds(const Affine2& toWorld) const = 0;
  // Subclasses call this when their geometry changed: the shape is rebuilt at once.
  void ShapeChanged();

private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vec2 offset_{};  // shape offset in the collider's local space, units

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<uint32_t> pairs_;  // contact records this collider is part of
  Affine2 toBody_;               // collider local space to body space, as built
  Affine2 lastWorld_;            // collider world matrix when toBody_ was computed
  int layer_ = 0;                // object layer the fixtures were filtered with
  bool companionFixtures_ = false;
};

}  // namespace engine
