#pragma once
// The 2D physics of one Runtime: owns the Box2D world (gravity zero), the layer collision
// matrix, the contact records and the queries. Created with the runtime it serves and added to it
// as a system (`PhysicsWorld world(rt); rt.AddSystem(&world);`); components find it through
// PhysicsWorld::Of(their runtime). Destroy it before the runtime, or remove it from the runtime
// first if the runtime keeps running. Colliders and rigidbodies enabled before the world existed
// are adopted when it is created.
//
// One fixed step (FixedStep, after every FixedUpdate):
//   1. placements   transforms moved by game code are pushed to their bodies (teleport); layer and
//                   shape changes (scale, child placement) are applied; joints waiting for their
//                   bodies are created; MovePosition targets become velocities
//   2. Box2D step   the listener only records which collider pairs start and stop touching
//   3. write-back   dynamic and kinematic bodies move their transforms
//   4. callbacks    first the Exits of pairs ended by a disabled side, then every other pair in
//                   record order: Enter on the first step of touching, Stay on each later step
//                   while touching, Exit on the step in which they separate. What the step
//                   recorded is delivered whatever an earlier callback of the same step does to
//                   colliders: a pair whose side a callback switched off still reports its Enter or
//                   Stay (to the components still active), and its Exit follows at the next step
//
// Contact rules:
// - A pair where either collider is a trigger reports OnTriggerEnter2D/Stay2D/Exit2D with the
//   other collider; any other pair reports OnCollision…2D with a Collision2D (solid pairs need a
//   dynamic body on one side, as the solver does; trigger pairs work between any body kinds,
//   including two colliders without rigidbodies: see PhysicsBody).
// - Callbacks go to every active and enabled component of the collider's object and, when the
//   collider belongs to a rigidbody on another object, of that object too; once per collider pair
//   and step. A component that is disabled, inactive or destroyed is never called.
// - Disabling a collider, deactivating its object or turning its body's `simulated` off ends its
//   pairs: the other side hears Exit at the next step (a pair that began again by then is a new
//   pair: Exit, then Enter). Destroying a collider delivers its pending Exits to the other side
//   during its destruction. A pair whose collider changed only its shape or its body keeps going.
// - Changes made from inside callbacks (disabling, destroying, enabling, moving) are safe; their
//   effects show at the next step. Three enemies touching the ship in one step are all heard, even
//   when the first contact switches the ship's collider off; only an object destroyed outright
//   (DestroyImmediate) is skipped, since its references read empty.
// - Layers: a pair is simulated only when the matrix lets the two layers collide; changing an
//   object's layer refilters its pairs at the next step.
//
// Queries read the state of the last step. Masks are ints with one bit per layer.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Collider2D;
class Collision2D;
class GameObject;
class Rigidbody2D;
class SliderJoint2D;
class PhysicsSettings;
class ColliderShape;
struct PhysicsBody;

class PhysicsWorld : public RuntimeSystem,
                     private b2ContactFilter,
                     private b2ContactListener,
                     private b2DestructionListener {
public:
  static constexpr int kAllLayers = -1;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world serving `runtime`, or null.
  static PhysicsWorld* Of(const Runtime* runtime);

  void FixedStep(float dt) override;

  // Layer collision matrix: everything collides until told otherwise. Symmetric.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;
  // Copies the matrix and query options of loaded settings.
  void ApplySettings(const PhysicsSettings& settings);
  // Whether queries report trigger colliders (default true).
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }

  // Every collider crossed by the segment, nearest first (ties by creation order), one hit per
  // collider. A collider containing `from` is hit at fraction 0. Fills `out` (cleared first) and
  // returns the count; the second form allocates its result.
  int SegmentCastAll(Vec2 from, Vec2 to, int layerMask, std::vector<RaycastHit2D>& out) const;
  std::vector<RaycastHit2D> SegmentCastAll(Vec2 from, Vec2 to, int layerMask = kAllLayers) const;
  // Colliders overlapping the circle, in creation order; the first of them, or null.
  Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers) const;
  int OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers) const;
  // The first collider (creation order) containing the point, or null.
  Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers) const;

  // Diagnostics.
  int BodyCount() const;          // Box2D bodies, companions included
  int ContactPairCount() const;   // collider pairs touching or waiting for their Exit
  uint64_t StepCount() const { return stepIndex_; }

private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class SliderJoint2D;

  enum class Phase { Enter, Stay, Exit };
  static constexpr int kMaxPairContacts = 8;
  struct PairRecord {
    Ref<Collider2D> a, b;              // a has the lower instance id
    Collider2D* rawA = nullptr;        // identity only: may be dead once the pair has ended
    Collider2D* rawB = nullptr;
    Ref<GameObject> bodyObjectA, bodyObjectB;  // rigidbody objects, when not the collider's own
    b2Contact* contacts[kMaxPairContacts] = {};
    int contactCount = 0;
    int touching = 0;                  // Box2D contacts of the pair touching now
    Vec2 impactVelocity;               // b's body velocity minus a's when the pair began to touch
    uint64_t endedStep = 0;            // step in whose callbacks the pair was ended (0: between steps)
    uint64_t lostOutsideStep = 0;      // step in whose callbacks a shape rebuild lost contacts
    bool trigger = false;
    bool wasTouching = false;          // Enter has been delivered
    bool ended = false;                // one side was disabled: only the Exit is left
    bool endedTouching = false;        // ended by a callback of its step while it still touched
    bool inUse = false;
    uint32_t generation = 0;           // bumped on reuse, so a slot freed inside a callback is noticed
  };

  // Component hooks.
  void AddRigidbody(Rigidbody2D& rb);
  void RemoveRigidbody(Rigidbody2D& rb);
  void RebuildRigidbody(Rigidbody2D& rb);
  void SetSimulated(Rigidbody2D& rb, bool simulated);
  void AttachCollider(Collider2D& c);
  void DetachCollider(Collider2D& c, bool endPairs);
  void RebuildCollider(Collider2D& c);
  void ColliderDestroyed(Collider2D& c);
  void AddJoint(SliderJoint2D& j);
  void RemoveJoint(SliderJoint2D& j);
  bool TryCreateJoint(SliderJoint2D& j);
  void DestroyJoint(SliderJoint2D& j);
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  bool IsTouchingLayers(const Collider2D& c, int mask) const;

  // Bodies.
  PhysicsBody* NewBody();
  void FreeBody(PhysicsBody* b);
  Rigidbody2D* FindRigidbodyFor(const Collider2D& c) const;
  void CreateB2Bodies(PhysicsBody& b);
  void DestroyB2Bodies(PhysicsBody& b);
  void RebuildBody(PhysicsBody& b);
  bool LayoutChanged(const PhysicsBody& b) const;
  void ComputeLayout(const PhysicsBody& b, bool& emulated, bool& companion) const;
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void ApplyMass(PhysicsBody& b);
  Affine2 ToBody(const PhysicsBody& b, const Affine2& colliderWorld) const;
  void SyncCompanion(PhysicsBody& b);
  void RefilterAll();

  // Step phases.
  // Farthest a body is carried by velocity to where its owner put it; farther is a teleport (Box2D
  // caps a step's travel at b2_maxTranslation, 2 units).
  static constexpr float kMaxSlide = 1.0f;
  static bool CanSlide(const PhysicsBody& b);
  void PushPlacements(float dt);
  void WriteBack();
  void RestoreMoveVelocities();
  void DeliverContacts();
  void DeliverPair(uint32_t slot, Phase phase);
  void Dispatch(GameObject* receiver, Phase phase, bool trigger, Collider2D& other, Collision2D* collision);
  void FillCollision(const PairRecord& r, bool enter, Collider2D& self, Collider2D& other, Collision2D& out) const;

  // Pair records.
  uint32_t FindPair(Collider2D* a, Collider2D* b, bool trigger) const;
  uint32_t NewPair(Collider2D* a, Collider2D* b, bool trigger);
  void FreePair(uint32_t slot);
  void EndPairs(Collider2D& c);
  static void Unlink(Collider2D* c, uint32_t slot);

  // Box2D callbacks: record only.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  // Queries.
  void QueryFixtures(float x0, float y0, float x1, float y1) const;
  bool PassesQuery(const Collider2D& c, int layerMask) const;

  Runtime& runtime_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // static anchor of joints connected to the world
  std::array<uint32_t, 32> matrix_{};
  bool queriesHitTriggers_ = true;
  uint64_t stepIndex_ = 0;
  bool delivering_ = false;
  bool pairSearchNeeded_ = false;  // fixtures were refiltered since the last step  // between the Box2D step and the end of the callbacks

  std::vector<std::unique_ptr<PhysicsBody>> bodyStore_;
  std::vector<PhysicsBody*> freeBodies_;
  std::vector<PhysicsBody*> bodies_;     // live, in creation order of their slots
  std::vector<SliderJoint2D*> joints_;
  std::vector<PairRecord> pairs_;
  std::vector<uint32_t> freePairs_;

  // Scratch, reused so that steps and queries do not allocate once warm.
  std::unique_ptr<ColliderShape> shapeScratch_;
  std::vector<Collider2D*> colliderScratch_;
  mutable std::vector<b2Fixture*> fixtureScratch_;
  mutable std::vector<Collider2D*> queryScratch_;
};

}  // namespace engine
