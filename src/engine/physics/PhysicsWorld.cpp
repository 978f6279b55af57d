/*
 * Runs the Box2D simulation behind the physics components of one runtime and reports touches back
 * to them. Components enter through hooks that create bodies and fixtures. Each fixed step copies
 * transforms into Box2D, steps it, restores temporary velocities, writes moved bodies back and
 * then delivers enter, stay and exit callbacks. Box2D reports contacts per fixture; the listener
 * only counts them into one record per collider pair and kind, and game code is called later from
 * those records. A record outlives the detaching of a collider until its exit has been handled.
 * Queries read the same fixtures and sort out ties by instance id.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMaskExtension.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// What FindPair returns when there is no record; other values are indices into pairs_.
constexpr uint32_t kNoPair = 0xFFFFFFFFu;
constexpr float kFriction = 0.4f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinPolygonArea = 1e-6f;  // below this Box2D cannot compute a centroid

// The one process-wide table: which world serves which runtime.
std::vector<std::pair<const Runtime*, PhysicsWorld*>>& Registry() {
  // A function-local static is built on first use, so the table exists whatever the order of
  // static initialisation.
  static std::vector<std::pair<const Runtime*, PhysicsWorld*>> table;
  return table;
}

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(const b2Vec2& v) { return {v.x, v.y}; }

// Reads back the collider pointer that BuildFixtures stores in the fixture's user data.
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Exact comparison, because an untouched transform gives back the same numbers. NaN is unequal to
// itself, so a broken placement shows up as moved and reaches the finite check in PushPlacements.
bool SameAffine(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Placements recomputed after a move carry rounding noise; a shape is rebuilt only for a real change.
bool NearAffine(const Affine2& x, const Affine2& y) {
  // The tolerance is 1e-5 of the larger magnitude, but at least 1e-5: values near 500 may differ
  // by 0.005, values below 1 by 0.00001.
  auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(p), std::fabs(q))); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) && near(x.ty, y.ty);
}

bool FiniteAffine(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

// Box2D asserts on polygons it cannot hull; keep only what it accepts, with room to spare.
bool ValidPolygon(const Vec2* p, int n, b2Vec2 out[b2_maxPolygonVertices], int& m) {
  m = 0;
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  // The welding distance b2PolygonShape::Set uses itself. Dropping near-duplicates here first
  // shows whether three distinct points remain for it.
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    bool unique = true;
    for (int j = 0; j < m && unique; ++j) {
      const float dx = out[j].x - p[i].x, dy = out[j].y - p[i].y;
      if (dx * dx + dy * dy < weld * weld) unique = false;
    }
    if (unique) out[m++] = B2(p[i]);
  }
  if (m < 3) return false;
  // Shoelace sum, twice the signed area; the fabs below accepts either winding. For (0,0), (2,0),
  // (0,1) the sum is 2 and the area 1.
  float area2 = 0;
  for (int i = 0; i < m; ++i) {
    const b2Vec2& a = out[i];
    const b2Vec2& b = out[(i + 1) % m];
    area2 += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area2) * 0.5f >= kMinPolygonArea;
}

class FixtureCollector final : public b2QueryCallback {
public:
  explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_.push_back(f);
    // True asks Box2D to go on; false would end the query at this fixture.
    return true;
  }

private:
  std::vector<b2Fixture*>& out_;
};

// `phase` is the numeric value of Phase and indexes these tables, so the enumerators have to keep
// the order Enter, Stay, Exit from 0.
const char* PhaseName(bool trigger, int phase) {
  static constexpr const char* kTrigger[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
  static constexpr const char* kCollision[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
  return trigger ? kTrigger[phase] : kCollision[phase];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<b2World>(b2Vec2(0, 0))), shapeScratch_(std::make_unique<ColliderShape>()) {
  matrix_.fill(0xFFFFFFFFu);
  // Set before the adoption below creates fixtures, so contacts are filtered and recorded by this
  // object from the start.
  world_->SetContactFilter(this);
  world_->SetContactListener(this);
  world_->SetDestructionListener(this);
  // Sleeping bodies skip contact updates; sensors moved by their transforms must never miss one.
  world_->SetAllowSleeping(false);
  b2BodyDef ground;
  // An empty static body at the origin. Joints without a connected body are fixed to it, and
  // BodyCount leaves it out.
  ground_ = world_->CreateBody(&ground);
  pairs_.reserve(256);
  fixtureScratch_.reserve(64);
  queryScratch_.reserve(64);

  auto& table = Registry();
  auto it = std::find_if(table.begin(), table.end(), [&](auto& e) { return e.first == &runtime; });
  if (it != table.end()) {
    Log::Warning("A second PhysicsWorld was created for the same runtime; it replaces the first one");
    it->second = this;
  } else {
    table.emplace_back(&runtime, this);
  }

  // Adopt what is already simulated-to-be: rigidbodies first, so colliders find them.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<SliderJoint2D*> joints;
  for (Scene* s : runtime.Scenes().LoadedScenes()) {
    for (auto& root : s->Roots()) {
      root->GetComponentsInChildren(bodies);
      root->GetComponentsInChildren(colliders);
      root->GetComponentsInChildren(joints);
    }
  }
  for (Rigidbody2D* rb : bodies)
    if (rb->IsActiveAndEnabled()) AddRigidbody(*rb);
  for (Collider2D* c : colliders)
    if (c->IsActiveAndEnabled() && !c->body_) AttachCollider(*c);
  // Joints come last because they need the bodies made above. One that cannot be created yet stays
  // in joints_ and is tried again by FixedStep.
  for (SliderJoint2D* j : joints)
    if (j->IsActiveAndEnabled()) AddJoint(*j);
}

PhysicsWorld::~PhysicsWorld() {
  auto& table = Registry();
  // Matched by world, not by runtime: if a second world has taken over the runtime's entry, that
  // entry must survive this destructor.
  std::erase_if(table, [&](auto& e) { return e.second == this; });
  // Components outlive the world here: leave them detached, holding nothing of it.
  for (SliderJoint2D* j : joints_) {
    j->joint_ = nullptr;
    j->world_ = nullptr;
  }
  for (PhysicsBody* b : bodies_) {
    for (Collider2D* c : b->colliders) {
      c->fixtures_.clear();
      c->pairs_.clear();
      c->body_ = nullptr;
      c->world_ = nullptr;
    }
    if (Rigidbody2D* rb = b->rigidbody) {
      // CreateB2Bodies starts a body from these two fields, so saving them lets the motion carry
      // on if the rigidbody is added to a world again. A static body has no motion to save.
      if (b->main && rb->bodyType_ != RigidbodyType2D::Static) {
        rb->velocity_ = V2(b->main->GetLinearVelocity());
        rb->angularVelocity_ = b->main->GetAngularVelocity() * kRad2Deg;
      }
      rb->body_ = nullptr;
      rb->world_ = nullptr;
    }
  }
  pairs_.clear();
  // Cleared before the b2World goes, so it cannot call back into an object that is being torn
  // down.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const Runtime* runtime) {
  if (!runtime) return nullptr;
  for (auto& e : Registry())
    if (e.first == runtime) return e.second;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  // The mask wraps indices to 0..31. Both halves are written to keep the matrix symmetric, because
  // ShouldCollide looks at one half only and Box2D decides which fixture comes first.
  const uint32_t a = static_cast<uint32_t>(layerA) & 31u, b = static_cast<uint32_t>(layerB) & 31u;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  const uint32_t a = static_cast<uint32_t>(layerA) & 31u, b = static_cast<uint32_t>(layerB) & 31u;
  return (matrix_[a] >> b) & 1u;
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
  matrix_ = settings.collisionMatrix;
  queriesHitTriggers_ = settings.queriesHitTriggers;
  RefilterAll();
}

// Refilter makes Box2D ask ShouldCollide again about existing contacts and marks the fixtures for
// new pairing. The flag makes FixedStep look for those new pairs before it steps.
void PhysicsWorld::RefilterAll() {
  for (PhysicsBody* body : bodies_)
    for (Collider2D* c : body->colliders)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
  pairSearchNeeded_ = true;
}

// ---------------------------------------------------------------------------------------------
// Bodies

PhysicsBody* PhysicsWorld::NewBody() {
  // Reuses a freed record if there is one. Records are held by unique_ptr, so their addresses stay
  // put while bodyStore_ grows; components and Box2D user data keep raw pointers to them.
  PhysicsBody* b;
  if (!freeBodies_.empty()) {
    b = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    bodyStore_.push_back(std::make_unique<PhysicsBody>());
    b = bodyStore_.back().get();
  }
  b->index = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  return b;
}

// Fills the gap with the last live body, so with four bodies, freeing index 1 moves body 3 there
// and corrects its index. The order of bodies_ therefore changes. The Box2D bodies must be
// destroyed beforehand, since the pointers to them are simply cleared here.
void PhysicsWorld::FreeBody(PhysicsBody* b) {
  const size_t i = static_cast<size_t>(b->index);
  bodies_[i] = bodies_.back();
  bodies_[i]->index = static_cast<int>(i);
  bodies_.pop_back();
  b->main = b->companion = nullptr;
  b->rigidbody = nullptr;
  b->standalone = nullptr;
  b->owner = nullptr;
  b->colliders.clear();  // keeps its capacity for the next user of the slot
  b->emulated = b->hasCompanion = false;
  b->index = -1;
  freeBodies_.push_back(b);
}

// Walks up from the collider's own object to the nearest rigidbody that already has a body in this
// world. One without a body is passed over, so the collider joins a rigidbody higher up or ends up
// alone.
Rigidbody2D* PhysicsWorld::FindRigidbodyFor(const Collider2D& c) const {
  for (const GameObject* o = c.GetGameObject(); o; o = o->Parent()) {
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    if (rb && rb->body_ && rb->world_ == this) return rb;
  }
  return nullptr;
}

// Looks at which kinds of collider a non-dynamic body carries: no solids means emulated, both
// kinds mean a companion. A body without colliders counts as emulated too, so a kinematic
// rigidbody starts out dynamic in Box2D and is rebuilt when its first solid collider arrives.
void PhysicsWorld::ComputeLayout(const PhysicsBody& b, bool& emulated, bool& companion) const {
  const RigidbodyType2D type = b.rigidbody ? b.rigidbody->bodyType_ : RigidbodyType2D::Static;
  emulated = companion = false;
  if (type == RigidbodyType2D::Dynamic) return;
  bool solid = false, sensor = false;
  for (const Collider2D* c : b.colliders) (c->isTrigger_ ? sensor : solid) = true;
  emulated = !solid;
  companion = solid && sensor;
}

bool PhysicsWorld::LayoutChanged(const PhysicsBody& b) const {
  bool emulated, companion;
  ComputeLayout(b, emulated, companion);
  return emulated != b.emulated || companion != b.hasCompanion;
}

void PhysicsWorld::CreateB2Bodies(PhysicsBody& b) {
  ComputeLayout(b, b.emulated, b.hasCompanion);
  Transform& t = b.owner->transform();
  b.world = t.WorldMatrix();
  b.rotation = t.Rotation();
  Rigidbody2D* rb = b.rigidbody;
  const RigidbodyType2D type = rb ? rb->bodyType_ : RigidbodyType2D::Static;

  b2BodyDef d;
  // With a non-finite placement the body starts at Box2D's default, the origin. PushPlacements
  // moves it once the transform is finite again.
  if (FiniteAffine(b.world) && std::isfinite(b.rotation)) {
    d.position = {b.world.tx, b.world.ty};
    d.angle = b.rotation * kDeg2Rad;
  }
  d.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  d.enabled = rb ? rb->simulated_ : true;
  // Stays 0 unless a dynamic rigidbody sets it below, so an emulated body does not fall although
  // Box2D sees it as dynamic.
  d.gravityScale = 0;
  if (type == RigidbodyType2D::Dynamic) {
    d.type = b2_dynamicBody;
    d.linearDamping = rb->drag_;
    d.angularDamping = rb->angularDrag_;
    d.gravityScale = rb->gravityScale_;
    d.fixedRotation = rb->freezeRotation_;
    d.bullet = rb->collisionDetection_ == CollisionDetectionMode2D::Continuous;
  } else if (b.emulated) {
    d.type = b2_dynamicBody;  // only sensors: nothing can push it; it moves as its owner says
  } else {
    d.type = type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
  }
  // RebuildBody saves the velocities to the component just before it comes here, so rebuilding a
  // moving body does not stop it.
  if (rb && type != RigidbodyType2D::Static) {
    d.linearVelocity = B2(rb->velocity_);
    d.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
  }
  b.main = world_->CreateBody(&d);
  // The companion shares placement, velocity and enabled state, but takes no damping or gravity of
  // its own: its motion is copied from the main body by SyncCompanion, and damping would make it
  // lag behind.
  if (b.hasCompanion) {
    b2BodyDef cd = d;
    cd.type = b2_dynamicBody;
    cd.linearDamping = cd.angularDamping = 0;
    cd.gravityScale = 0;
    cd.fixedRotation = false;
    cd.bullet = false;
    b.companion = world_->CreateBody(&cd);
  }
  b.stepX = d.position.x;
  b.stepY = d.position.y;
  b.stepAngle = d.angle;
  b.sliding = false;
  // There are no fixtures yet; this gives a body that gets no colliders its configured mass.
  ApplyMass(b);
}

// Destroying a b2Body takes its remaining fixtures and joints with it, and Box2D announces each
// through SayGoodbye. A joint lost this way is created again by FixedStep.
void PhysicsWorld::DestroyB2Bodies(PhysicsBody& b) {
  if (b.companion) world_->DestroyBody(b.companion);
  if (b.main) world_->DestroyBody(b.main);
  b.companion = b.main = nullptr;
}

// Recreates the Box2D side after a change of type or layout while the PhysicsBody record stays.
// Pair records are kept as well: their touch counts drop as the fixtures go, and if the colliders
// touch again in the next step the pair continues with Stay instead of Exit and Enter.
void PhysicsWorld::RebuildBody(PhysicsBody& b) {
  Rigidbody2D* rb = b.rigidbody;
  // When the type has just changed from static, the old b2Body is still static and its velocity is
  // zero; reading it would overwrite the velocity stored in the component.
  if (rb && b.main && rb->bodyType_ != RigidbodyType2D::Static && b.main->GetType() != b2_staticBody) {
    rb->velocity_ = V2(b.main->GetLinearVelocity());
    rb->angularVelocity_ = b.main->GetAngularVelocity() * kRad2Deg;
  }
  for (Collider2D* c : b.colliders) DestroyFixtures(*c);
  DestroyB2Bodies(b);
  CreateB2Bodies(b);
  for (Collider2D* c : b.colliders) {
    c->lastWorld_ = c->GetGameObject() == b.owner ? b.world : c->transform().WorldMatrix();
    c->toBody_ = ToBody(b, c->lastWorld_);
    BuildFixtures(*c);
  }
  ApplyMass(b);
}

// Must run after fixtures are added or removed, because Box2D recomputes mass from the fixtures
// when they change and would lose the configured value.
void PhysicsWorld::ApplyMass(PhysicsBody& b) {
  auto unit = [](b2Body* body) {
    b2MassData md;
    md.mass = 1;
    md.center.SetZero();
    // Zero inertia means torque cannot turn the body. Emulated bodies and companions need some
    // positive mass as dynamic bodies, but its size has no effect on them.
    md.I = 0;
    body->SetMassData(&md);
  };
  if (b.companion) unit(b.companion);
  if (!b.main || b.main->GetType() != b2_dynamicBody) return;
  Rigidbody2D* rb = b.rigidbody;
  if (b.emulated || !rb) {
    unit(b.main);
    return;
  }
  // Box2D first derives mass, centre and inertia from the solid fixtures at density 1, then both
  // are scaled to the configured mass. With a total area of 4 and mass_ 2 the inertia is
  // multiplied by 0.5 and the centre stays where the shapes put it.
  b.main->ResetMassData();
  b2MassData md;
  b.main->GetMassData(&md);
  const float mass = rb->mass_;
  if (md.mass > 0) {
    md.I *= mass / md.mass;
    md.mass = mass;
  } else {
    md.mass = mass;
    md.center.SetZero();
    md.I = 0;
  }
  b.main->SetMassData(&md);
}

// A Box2D body has position and rotation but no scale, so the owner's scale is left out of the
// inverse and ends up in the result. For an owner at (10, 0) with scale 2 and no rotation, its own
// collider gets a pure scale of 2, which BuildShape then applies to the shape.
Affine2 PhysicsWorld::ToBody(const PhysicsBody& b, const Affine2& colliderWorld) const {
  return Affine2::TRS({b.world.tx, b.world.ty}, b.rotation, {1, 1}).Inverse() * colliderWorld;
}

// Gives the companion the main body's pose and velocity, so both travel the same way during the
// step. Values are compared before they are set, because SetTransform also updates the broad phase
// and an idle pair should not pay for that.
void PhysicsWorld::SyncCompanion(PhysicsBody& b) {
  if (!b.companion) return;
  const b2Transform& m = b.main->GetTransform();
  const b2Transform& c = b.companion->GetTransform();
  if (m.p.x != c.p.x || m.p.y != c.p.y || b.main->GetAngle() != b.companion->GetAngle())
    b.companion->SetTransform(m.p, b.main->GetAngle());
  const b2Vec2 v = b.main->GetLinearVelocity();
  if (v.x != b.companion->GetLinearVelocity().x || v.y != b.companion->GetLinearVelocity().y)
    b.companion->SetLinearVelocity(v);
  if (b.main->GetAngularVelocity() != b.companion->GetAngularVelocity())
    b.companion->SetAngularVelocity(b.main->GetAngularVelocity());
  if (b.companion->IsEnabled() != b.main->IsEnabled()) b.companion->SetEnabled(b.main->IsEnabled());
}

// ---------------------------------------------------------------------------------------------
// Fixtures

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  // Expects body_ and toBody_ to be current and fixtures_ to be empty, as new fixtures are
  // appended. A non-finite placement leaves the collider without fixtures until it is rebuilt.
  PhysicsBody& b = *c.body_;
  ColliderShape& shape = *shapeScratch_;
  shape.Clear();
  if (!FiniteAffine(c.toBody_)) return;
  c.BuildShape(c.toBody_, shape);
  const bool onCompanion = c.isTrigger_ && b.hasCompanion;
  b2Body* body = onCompanion ? b.companion : b.main;
  c.companionFixtures_ = onCompanion;
  // Density 1 makes a fixture's mass equal its area, which ApplyMass then scales. Sensors get
  // none, so a trigger does not shift the centre of mass.
  const bool massive = b.rigidbody && b.rigidbody->bodyType_ == RigidbodyType2D::Dynamic && !c.isTrigger_;

  b2FixtureDef fd;
  fd.isSensor = c.isTrigger_;
  fd.density = massive ? 1.0f : 0.0f;
  fd.friction = kFriction;
  fd.restitution = 0;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const ColliderShape::Piece& p : shape.Pieces()) {
    if (p.circle) {
      // Written as !(radius > 0) so that NaN is refused along with zero and negative radii.
      if (!(p.radius > 0) || !std::isfinite(p.radius) || !std::isfinite(p.center.x) || !std::isfinite(p.center.y))
        continue;
      b2CircleShape s;
      s.m_p = B2(p.center);
      s.m_radius = p.radius;
      fd.shape = &s;
      c.fixtures_.push_back(body->CreateFixture(&fd));
    } else {
      b2Vec2 pts[b2_maxPolygonVertices];
      int m = 0;
      // A piece Box2D would not accept is left out; the collider's other pieces are still built.
      if (!ValidPolygon(shape.PointsOf(p), p.count, pts, m)) continue;
      b2PolygonShape s;
      s.Set(pts, m);
      fd.shape = &s;
      c.fixtures_.push_back(body->CreateFixture(&fd));
    }
  }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  // Box2D reports the end of every touching contact of these fixtures from inside DestroyFixture.
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
}

// ---------------------------------------------------------------------------------------------
// Component hooks

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
  if (rb.body_) return;
  PhysicsBody* b = NewBody();
  b->rigidbody = &rb;
  b->owner = rb.GetGameObject();
  rb.body_ = b;
  rb.world_ = this;
  CreateB2Bodies(*b);
  // Forces and torques requested while the rigidbody had no body were stored and are applied now.
  if (rb.bodyType_ == RigidbodyType2D::Dynamic) {
    if (rb.pendingForce_ != Vec2{}) b->main->ApplyForceToCenter(B2(rb.pendingForce_), true);
    if (rb.pendingTorque_ != 0) b->main->ApplyTorque(rb.pendingTorque_, true);
    if (rb.pendingAngularImpulse_ != 0) b->main->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
  }
  // Cleared for the other body types too, so that an old request does not fire when the rigidbody
  // is enabled again later.
  rb.pendingForce_ = {};
  rb.pendingTorque_ = 0;
  rb.pendingAngularImpulse_ = 0;

  // Colliders already simulated below this body (down to the next rigidbody) join it.
  colliderScratch_.clear();
  rb.gameObject().GetComponentsInChildren(colliderScratch_);
  // Collected first, because moving a collider frees its former body and changes the body_ this
  // test reads. FindRigidbodyFor keeps out colliders that belong to a rigidbody nearer to them.
  std::vector<Collider2D*> adopt;
  for (Collider2D* c : colliderScratch_)
    if (c->body_ && c->body_ != b && FindRigidbodyFor(*c) == &rb) adopt.push_back(c);
  for (Collider2D* c : adopt) {
    // Pairs are not ended, since the collider goes straight on to another body: a touch that lasts
    // is heard as Stay.
    DetachCollider(*c, false);
    AttachCollider(*c);
  }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
  PhysicsBody* b = rb.body_;
  if (!b) return;
  if (b->main && rb.bodyType_ != RigidbodyType2D::Static) {
    rb.velocity_ = V2(b->main->GetLinearVelocity());
    rb.angularVelocity_ = b->main->GetAngularVelocity() * kRad2Deg;
  }
  // A copy, because the record's own list is cleared and the record returned to the pool before
  // the colliders find their next body.
  colliderScratch_ = b->colliders;
  std::vector<Collider2D*>& orphans = colliderScratch_;
  for (Collider2D* c : orphans) {
    DestroyFixtures(*c);
    c->body_ = nullptr;
    c->world_ = nullptr;
  }
  b->colliders.clear();
  DestroyB2Bodies(*b);
  FreeBody(b);
  // Has to happen before the colliders are attached again, or FindRigidbodyFor would pick this
  // rigidbody once more.
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  // When only the rigidbody went away, its colliders carry on: with a rigidbody higher up, or alone.
  // When its object is being deactivated, they all follow it out.
  if (!rb.gameObject().ActiveInHierarchy()) {
    for (Collider2D* c : orphans) EndPairs(*c);
    return;
  }
  // A collider that is attached again keeps its pair records and so its running touches; one that
  // is disabled ends them, and their Exits follow.
  for (Collider2D* c : orphans) {
    if (c->IsActiveAndEnabled()) AttachCollider(*c);
    else EndPairs(*c);
  }
}

void PhysicsWorld::RebuildRigidbody(Rigidbody2D& rb) {
  if (rb.body_) RebuildBody(*rb.body_);
}

// Disabling a b2Body destroys its contacts, and EndContact is called for the touching ones. Ending
// the pairs first marks them for their Exit and unlinks them, so those calls find no record.
void PhysicsWorld::SetSimulated(Rigidbody2D& rb, bool simulated) {
  PhysicsBody* b = rb.body_;
  if (!b) return;
  if (!simulated)
    for (Collider2D* c : b->colliders) EndPairs(*c);
  b->main->SetEnabled(simulated);
  if (b->companion) b->companion->SetEnabled(simulated);
}

void PhysicsWorld::AttachCollider(Collider2D& c) {
  if (c.body_) return;
  Rigidbody2D* rb = FindRigidbodyFor(c);
  PhysicsBody* b;
  if (rb) {
    b = rb->body_;
  } else {
    b = NewBody();
    b->standalone = &c;
    b->owner = c.GetGameObject();
  }
  c.world_ = this;
  c.body_ = b;
  c.layer_ = c.gameObject().Layer();
  if (c.pairs_.capacity() == 0) c.pairs_.reserve(4);  // kept across re-enables: pooled objects stop allocating
  // Must come before the layout is computed: a lone trigger becomes an emulated body only if the
  // list already holds it.
  b->colliders.push_back(&c);
  if (!b->main) {
    CreateB2Bodies(*b);
  } else if (LayoutChanged(*b)) {
    // RebuildBody makes the fixtures of every collider in the list, the new one included; going on
    // would build them twice.
    RebuildBody(*b);
    return;
  }
  c.lastWorld_ = c.GetGameObject() == b->owner ? b->world : c.transform().WorldMatrix();
  c.toBody_ = ToBody(*b, c.lastWorld_);
  BuildFixtures(c);
  ApplyMass(*b);
}

// `endPairs` is false when the collider is about to join another body and its touches should
// continue. An implicit body is destroyed with its collider; a rigidbody's body stays and has its
// layout or mass brought up to date.
void PhysicsWorld::DetachCollider(Collider2D& c, bool endPairs) {
  PhysicsBody* b = c.body_;
  if (!b) return;
  if (endPairs) EndPairs(c);  // first, so the contact ends reported below find nothing to count
  DestroyFixtures(c);
  std::erase(b->colliders, &c);
  c.body_ = nullptr;
  c.world_ = nullptr;
  if (b->standalone == &c) {
    DestroyB2Bodies(*b);
    FreeBody(b);
  } else if (LayoutChanged(*b)) {
    RebuildBody(*b);
  } else {
    ApplyMass(*b);
  }
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  PhysicsBody* b = c.body_;
  if (!b) return;
  DestroyFixtures(c);
  // Switching a collider between solid and trigger can change what kind of Box2D body is needed.
  // RebuildBody then makes this collider's fixtures along with the others.
  if (LayoutChanged(*b)) {
    RebuildBody(*b);
    return;
  }
  BuildFixtures(c);
  ApplyMass(*b);
}

// The last chance to send an Exit while the collider can still be passed to a callback. The whole
// table is searched because EndPairs has taken ended records out of the colliders' own lists. Live
// records are skipped, so the collider must have been detached first.
void PhysicsWorld::ColliderDestroyed(Collider2D& c) {
  for (uint32_t s = 0; s < pairs_.size(); ++s) {
    PairRecord& r = pairs_[s];
    if (!r.inUse || !r.ended || (r.rawA != &c && r.rawB != &c)) continue;
    // A callback can free this slot and let it be used again. The generation read here tells
    // afterwards whether it still holds the same record.
    const uint32_t gen = r.generation;
    if (r.wasTouching && !runtime_.Shutdown()) {
      r.wasTouching = false;
      DeliverPair(s, Phase::Exit);
    }
    if (pairs_[s].inUse && pairs_[s].generation == gen) FreePair(s);
  }
}

void PhysicsWorld::AddJoint(SliderJoint2D& j) {
  if (j.world_ == this) return;
  j.world_ = this;
  joints_.push_back(&j);
  TryCreateJoint(j);
}

void PhysicsWorld::RemoveJoint(SliderJoint2D& j) {
  DestroyJoint(j);
  std::erase(joints_, &j);
  j.world_ = nullptr;
}

// Returns false and leaves joint_ null while a body it needs is not simulated; FixedStep asks
// again at each step. warnedNoBody_ keeps those repeated attempts from logging the same error each
// time.
bool PhysicsWorld::TryCreateJoint(SliderJoint2D& j) {
  if (j.joint_) return true;
  Rigidbody2D* own = j.gameObject().GetComponent<Rigidbody2D>();
  if (!own) {
    if (!j.warnedNoBody_) {
      Log::Error("SliderJoint2D on {} needs a Rigidbody2D on the same object; add one or remove the joint",
                 j.gameObject().Path());
      j.warnedNoBody_ = true;
    }
    return false;
  }
  if (!own->body_ || own->world_ != this) return false;
  b2Body* bodyB = own->body_->main;
  b2Body* bodyA = ground_;
  if (Rigidbody2D* other = j.connectedBody_.Get()) {
    if (!other->body_ || other->world_ != this) return false;  // waits until it is simulated
    bodyA = other->body_->main;
    if (bodyA == bodyB) {
      if (!j.warnedNoBody_) {
        Log::Error("SliderJoint2D on {} is connected to its own body; connect another body or none",
                   j.gameObject().Path());
        j.warnedNoBody_ = true;
      }
      return false;
    }
  }
  // The axis is fixed in world space from the body's angle at this moment: a body at 90° with
  // angle_ 0 gets the axis (0, 1). The body's position is the anchor, so the joint's translation
  // starts at 0 here.
  const float axisAngle = bodyB->GetAngle() + j.angle_ * kDeg2Rad;
  b2PrismaticJointDef d;
  d.Initialize(bodyA, bodyB, bodyB->GetPosition(), b2Vec2(std::cos(axisAngle), std::sin(axisAngle)));
  d.collideConnected = j.enableCollision_;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
  j.joint_ = world_->CreateJoint(&d);
  j.ApplySettings();
  return true;
}

void PhysicsWorld::DestroyJoint(SliderJoint2D& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  // b2World::DestroyJoint does not call SayGoodbye, so the pointer is cleared by hand.
  j.joint_ = nullptr;
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  // A live record is linked from both of its colliders, so searching one side's list is enough.
  for (uint32_t s : a.pairs_) {
    const PairRecord& r = pairs_[s];
    if (!r.ended && r.touching > 0 && (r.rawA == &b || r.rawB == &b)) return true;
  }
  return false;
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D& c, int mask) const {
  for (uint32_t s : c.pairs_) {
    const PairRecord& r = pairs_[s];
    if (r.ended || r.touching <= 0) continue;
    const Collider2D* other = r.rawA == &c ? r.rawB : r.rawA;
    // Asks the object for its layer now; the cached layer_ that filtered the contact is refreshed
    // only in PushPlacements.
    if (LayerMaskExtension::Contains(mask, other->gameObject().Layer())) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  // Refuses zero, negative and NaN steps; PushPlacements divides by dt.
  if (!(dt > 0)) return;
  ++stepIndex_;
  for (size_t i = 0; i < joints_.size(); ++i)
    if (!joints_[i]->joint_) TryCreateJoint(*joints_[i]);
  PushPlacements(dt);
  if (pairSearchNeeded_) {
    // Refiltered fixtures only touch their proxies; Box2D would pair them at the end of this step
    // and let them touch one step late. Pair them now so a layer change acts in this step.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    pairSearchNeeded_ = false;
  }

  world_->Step(dt, kVelocityIterations, kPositionIterations);

  // Marks the time between the step and the end of the callbacks. EndPairs and EndContact use it
  // to tell a change made by a callback from one made before the step.
  delivering_ = true;
  // Velocities are restored first, so that callbacks and FillCollision see a body's own velocity
  // and not the one added to carry it to its target. Transforms follow, so callbacks see the new
  // positions.
  RestoreMoveVelocities();
  WriteBack();
  DeliverContacts();
  delivering_ = false;
}

bool PhysicsWorld::CanSlide(const PhysicsBody& b) {
  // Static bodies cannot move by velocity and dynamic ones would push what they slid into; a
  // companion follows its main body's pose from before the step, and a move target sets its own
  // velocity.
  if (b.hasCompanion || !b.main->IsEnabled()) return false;
  const Rigidbody2D* rb = b.rigidbody;
  if (rb && (rb->hasMoveTarget_ || rb->hasRotationTarget_)) return false;
  return b.emulated || (rb && rb->bodyType_ == RigidbodyType2D::Kinematic);
}

void PhysicsWorld::PushPlacements(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PhysicsBody& b = *bodies_[i];
    b.sliding = false;
    const Transform& t = b.owner->transform();
    const Affine2 w = t.WorldMatrix();
    const float rot = t.Rotation();
    bool moved = !SameAffine(w, b.world) || rot != b.rotation;
    if (moved) {
      if (FiniteAffine(w) && std::isfinite(rot)) {
        // A body its owner moves along a little each frame (a bullet, a coin) slides there at the
        // velocity that covers the distance in this step, rather than being teleported: Box2D then
        // moves its broad-phase boxes once, stretched along the motion, instead of re-inserting
        // them at every step. Turns, reshapes and long jumps are teleports.
        const b2Vec2 from = b.main->GetPosition();
        // Measured from the body's position, not from the last pushed placement, so rounding left
        // by earlier slides is corrected instead of adding up.
        const float dx = w.tx - from.x, dy = w.ty - from.y;
        if (rot == b.rotation && w.a == b.world.a && w.b == b.world.b && w.c == b.world.c && w.d == b.world.d &&
            dx * dx + dy * dy <= kMaxSlide * kMaxSlide && dt > 0 && CanSlide(b)) {
          const b2Vec2 own = b.main->GetLinearVelocity();
          b.sliding = true;
          b.ownVelocityX = own.x;
          b.ownVelocityY = own.y;
          // A move of 0.1 units with dt 0.02 adds 5 units/s. The body's own velocity stays in the
          // sum, and RestoreMoveVelocities puts it back alone after the step.
          b.main->SetLinearVelocity({own.x + dx / dt, own.y + dy / dt});
        } else {
          b.main->SetTransform({w.tx, w.ty}, rot * kDeg2Rad);
        }
        b.world = w;
        b.rotation = rot;
      } else {
        moved = false;  // a broken transform keeps the body where it was
      }
    }
    bool reshaped = false;
    for (Collider2D* c : b.colliders) {
      const int layer = c->gameObject().Layer();
      // The cached layer is what ShouldCollide reads, so it is updated before the fixtures are
      // refiltered.
      if (layer != c->layer_) {
        c->layer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        pairSearchNeeded_ = true;
      }
      const bool onOwner = c->GetGameObject() == b.owner;
      if (onOwner && !moved) continue;
      const Affine2 cw = onOwner ? w : c->transform().WorldMatrix();
      if (!onOwner && SameAffine(cw, c->lastWorld_) && !moved) continue;
      c->lastWorld_ = cw;
      // A child that simply travels with its owner has the same placement relative to the body and
      // keeps its fixtures. A change of scale, or a child moved against its owner, changes it, and
      // the shape is rebuilt.
      const Affine2 rel = ToBody(b, cw);
      if (NearAffine(rel, c->toBody_)) continue;
      c->toBody_ = rel;
      DestroyFixtures(*c);
      BuildFixtures(*c);
      reshaped = true;
    }
    if (reshaped) ApplyMass(b);

    if (Rigidbody2D* rb = b.rigidbody) {
      if (rb->hasMoveTarget_) {
        rb->savedVelocity_ = V2(b.main->GetLinearVelocity());
        const Vec2 from = V2(b.main->GetPosition());
        // The velocity that covers the distance in one step: from x = 2 to x = 3 with dt 0.02 it
        // is 50 units/s.
        b.main->SetLinearVelocity(B2((rb->moveTarget_ - from) / dt));
      }
      if (rb->hasRotationTarget_) {
        rb->savedAngularVelocity_ = b.main->GetAngularVelocity() * kRad2Deg;
        const float delta = rb->rotationTarget_ - b.main->GetAngle() * kRad2Deg;
        // From 10° to 40° with dt 0.02 the delta of 30° gives 1500° per second, handed to Box2D in
        // radians.
        b.main->SetAngularVelocity(delta * kDeg2Rad / dt);
      }
    }
    // Comes after the last change to the main body's pose and velocity, so the companion starts
    // the step with the same values.
    SyncCompanion(b);
    const b2Vec2 p = b.main->GetPosition();
    b.stepX = p.x;
    b.stepY = p.y;
    b.stepAngle = b.main->GetAngle();
  }
}

// Takes back the velocities PushPlacements set for this step. A move or rotation target holds for
// one step: the saved velocity replaces whatever the step left, and the flag is cleared.
void PhysicsWorld::RestoreMoveVelocities() {
  for (PhysicsBody* b : bodies_) {
    if (b->sliding) b->main->SetLinearVelocity({b->ownVelocityX, b->ownVelocityY});
    Rigidbody2D* rb = b->rigidbody;
    if (!rb) continue;
    if (rb->hasMoveTarget_) {
      b->main->SetLinearVelocity(B2(rb->savedVelocity_));
      rb->hasMoveTarget_ = false;
    }
    if (rb->hasRotationTarget_) {
      b->main->SetAngularVelocity(rb->savedAngularVelocity_ * kDeg2Rad);
      rb->hasRotationTarget_ = false;
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (PhysicsBody* b : bodies_) {
    Rigidbody2D* rb = b->rigidbody;
    if (!rb || rb->bodyType_ == RigidbodyType2D::Static || !b->main->IsEnabled()) continue;
    // A slide ends where the transform already is (within rounding): nothing to write back but
    // the body's own motion.
    if (b->sliding && b->ownVelocityX == 0 && b->ownVelocityY == 0 && b->main->GetAngle() == b->stepAngle) continue;
    const b2Vec2 p = b->main->GetPosition();
    const float angle = b->main->GetAngle();
    // A body the step did not move leaves its transform untouched.
    if (p.x == b->stepX && p.y == b->stepY && angle == b->stepAngle) continue;
    Transform& t = b->owner->transform();
    t.SetPosition({p.x, p.y, t.Position().z});
    if (angle != b->stepAngle) t.SetRotation(angle * kRad2Deg);
    // Read back from the transform, not copied from Box2D, because the round trip may round
    // differently. The exact comparison in PushPlacements then sees a move only if something else
    // changes the transform.
    b->world = t.WorldMatrix();
    b->rotation = t.Rotation();
  }
}

// ---------------------------------------------------------------------------------------------
// Contacts

uint32_t PhysicsWorld::FindPair(Collider2D* a, Collider2D* b, bool trigger) const {
  // Matches the two colliders in either order, but keeps trigger and solid records apart. Ended
  // records are no longer linked, so a touch that begins again gets a new record.
  for (uint32_t s : a->pairs_) {
    const PairRecord& r = pairs_[s];
    if (r.trigger == trigger && ((r.rawA == a && r.rawB == b) || (r.rawA == b && r.rawB == a))) return s;
  }
  return kNoPair;
}

uint32_t PhysicsWorld::NewPair(Collider2D* a, Collider2D* b, bool trigger) {
  // The lower instance id becomes side a, so the order of callbacks does not depend on which
  // fixture Box2D names first.
  if (b->InstanceId() < a->InstanceId()) std::swap(a, b);
  uint32_t s;
  if (!freePairs_.empty()) {
    s = freePairs_.back();
    freePairs_.pop_back();
  } else {
    s = static_cast<uint32_t>(pairs_.size());
    pairs_.emplace_back();
  }
  PairRecord& r = pairs_[s];
  r.a = a;
  r.b = b;
  r.rawA = a;
  r.rawB = b;
  // The rigidbody's object hears the callbacks too; null when it is the collider's own object,
  // which would otherwise hear them twice. Looked up now because body_ may already be gone when
  // the Exit is delivered.
  auto bodyObject = [](Collider2D* c) -> GameObject* {
    Rigidbody2D* rb = c->body_ ? c->body_->rigidbody : nullptr;
    return rb && rb->GetGameObject() != c->GetGameObject() ? rb->GetGameObject() : nullptr;
  };
  r.bodyObjectA = bodyObject(a);
  r.bodyObjectB = bodyObject(b);
  r.contactCount = 0;
  r.touching = 0;
  r.impactVelocity = {};
  r.endedStep = 0;
  r.lostOutsideStep = 0;
  r.trigger = trigger;
  r.wasTouching = false;
  r.ended = false;
  r.endedTouching = false;
  r.inUse = true;
  a->pairs_.push_back(s);
  b->pairs_.push_back(s);
  return s;
}

// Swaps in the last entry, so the list's order is not kept; FindPair does not depend on it.
void PhysicsWorld::Unlink(Collider2D* c, uint32_t slot) {
  auto& v = c->pairs_;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == slot) {
      v[i] = v.back();
      v.pop_back();
      return;
    }
  }
}

void PhysicsWorld::FreePair(uint32_t slot) {
  PairRecord& r = pairs_[slot];
  if (!r.inUse) return;
  // EndPairs has already unlinked an ended record on both sides, so the raw pointers are followed
  // only for a live one.
  if (!r.ended) {
    Unlink(r.rawA, slot);
    Unlink(r.rawB, slot);
  }
  r.a.Reset();
  r.b.Reset();
  r.bodyObjectA.Reset();
  r.bodyObjectB.Reset();
  r.rawA = r.rawB = nullptr;
  r.contactCount = 0;
  r.touching = 0;
  r.inUse = false;
  // Lets code that remembered this slot across a callback notice that its record is gone.
  r.generation++;
  freePairs_.push_back(slot);
}

// Marks the pairs as ended instead of freeing them, so that DeliverContacts or ColliderDestroyed
// can still send the Exit. The records leave both colliders' lists, and a later EndContact finds
// nothing to count.
void PhysicsWorld::EndPairs(Collider2D& c) {
  for (uint32_t s : c.pairs_) {
    PairRecord& r = pairs_[s];
    r.ended = true;
    // The step index is kept when a callback ends the pair, which holds the Exit back until the
    // next step. Zero stands for an end outside delivery, whose Exit goes out at the next
    // delivery.
    r.endedStep = delivering_ ? stepIndex_ : 0;
    r.endedTouching = delivering_ && r.touching > 0;
    r.touching = 0;
    r.contactCount = 0;
    // Only the other side's list is edited here; this one is being walked and is cleared after the
    // loop.
    Unlink(r.rawA == &c ? r.rawB : r.rawA, s);
  }
  c.pairs_.clear();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  if (a->body_ == b->body_) return false;  // a body's companion never meets the body itself
  // Reads the cached layers, which PushPlacements brings up to date before the step.
  return (matrix_[static_cast<uint32_t>(a->layer_) & 31u] >> (static_cast<uint32_t>(b->layer_) & 31u)) & 1u;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  uint32_t s = FindPair(a, b, trigger);
  if (s == kNoPair) s = NewPair(a, b, trigger);
  PairRecord& r = pairs_[s];
  // Counts fixture contacts, not colliders: a collider of two pieces landing on a box takes the
  // count from 0 to 2, yet gives one Enter. The impact velocity is taken from the first contact.
  if (r.touching++ == 0) {
    // Velocities before the solver resolves the impact: what Enter reports.
    const b2Body* ba = contact->GetFixtureA()->GetBody();
    const b2Body* bb = contact->GetFixtureB()->GetBody();
    const Vec2 rel = V2(bb->GetLinearVelocity()) - V2(ba->GetLinearVelocity());
    // Stored as the velocity of side b minus that of side a; when Box2D names the fixtures the
    // other way round, the sign is flipped.
    r.impactVelocity = r.rawA == a ? rel : -rel;
  }
  // A contact beyond the array's size still counts as touching, but its points are not reported.
  if (r.contactCount < kMaxPairContacts) r.contacts[r.contactCount++] = contact;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  const uint32_t s = FindPair(a, b, trigger);
  if (s == kNoPair) return;
  PairRecord& r = pairs_[s];
  if (r.touching > 0) r.touching--;
  for (int i = 0; i < r.contactCount; ++i) {
    if (r.contacts[i] == contact) {
      r.contacts[i] = r.contacts[--r.contactCount];
      break;
    }
  }
  // Outside the step a contact ends because a callback removed or rebuilt a fixture.
  // DeliverContacts then waits a step before it decides on an Exit.
  if (delivering_) r.lostOutsideStep = stepIndex_;
}

// Called when a destroyed body takes its joint along. With joint_ null, FixedStep creates the
// joint again when both bodies are there.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<SliderJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

// Called for fixtures that go down with their body; forgetting them keeps DestroyFixtures from
// using freed pointers.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

void PhysicsWorld::DeliverContacts() {
  // Fixed before the callbacks run: a slot they append lies beyond n and waits for the next step.
  const uint32_t n = static_cast<uint32_t>(pairs_.size());
  // First the Exits of pairs ended by a disabled side, so that a pair which began again since (a
  // new record) is heard as Exit, then Enter.
  for (uint32_t s = 0; s < n; ++s) {
    PairRecord& r = pairs_[s];
    if (!r.inUse || !r.ended) continue;
    if (r.endedStep == stepIndex_) continue;  // ended by a callback of this step: Exit comes next step
    const uint32_t gen = r.generation;
    if (r.wasTouching) {
      // Cleared before the callback: if that destroys one of the colliders, ColliderDestroyed
      // would otherwise send the same Exit again.
      r.wasTouching = false;
      DeliverPair(s, Phase::Exit);
    }
    if (pairs_[s].inUse && pairs_[s].generation == gen) FreePair(s);
  }
  for (uint32_t s = 0; s < n; ++s) {
    PairRecord& r = pairs_[s];
    if (!r.inUse) continue;
    if (r.ended) {
      // Switched off by an earlier callback of this step: the step recorded the touch before anyone
      // reacted to it, so it is still heard now; its Exit follows at the next step.
      if (r.endedStep != stepIndex_ || !r.endedTouching) continue;
      r.endedTouching = false;
      const bool enter = !r.wasTouching;
      r.wasTouching = true;
      DeliverPair(s, enter ? Phase::Enter : Phase::Stay);
      continue;
    }
    const uint32_t gen = r.generation;
    if (r.touching > 0) {
      if (!r.wasTouching) {
        r.wasTouching = true;
        DeliverPair(s, Phase::Enter);
      } else {
        DeliverPair(s, Phase::Stay);
      }
      continue;
    }
    // A shape rebuilt by a callback of this step lost its contacts outside the step; the next
    // step tells whether they really ended.
    if (r.lostOutsideStep == stepIndex_) continue;
    // No fixture contact is left. If an Enter was delivered the Exit is due; a touch that came and
    // went before delivery is dropped without a callback.
    if (r.wasTouching) {
      r.wasTouching = false;
      DeliverPair(s, Phase::Exit);
    }
    if (pairs_[s].inUse && pairs_[s].generation == gen) FreePair(s);
  }
}

void PhysicsWorld::DeliverPair(uint32_t slot, Phase phase) {
  // Copied out of the record, because a callback may free the slot or make pairs_ grow. The
  // references go empty when their object is destroyed, and deliver then skips that receiver.
  const uint32_t gen = pairs_[slot].generation;
  const Ref<Collider2D> a = pairs_[slot].a;
  const Ref<Collider2D> b = pairs_[slot].b;
  const Ref<GameObject> bodyA = pairs_[slot].bodyObjectA;
  const Ref<GameObject> bodyB = pairs_[slot].bodyObjectB;
  const bool trigger = pairs_[slot].trigger;
  // Used in place of the record for an Exit, or once the record is gone: the collision then lists
  // no contact points and takes its relative velocity from the bodies as they are now.
  static const PairRecord kNoContacts;
  Collision2D collision;
  // Each receiver gets a freshly filled collision: an earlier callback may have changed contacts.
  auto deliver = [&](GameObject* receiver, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    if (!receiver || !self || !other) return;
    Collision2D* col = nullptr;
    if (!trigger) {
      const bool live = pairs_[slot].inUse && pairs_[slot].generation == gen && phase != Phase::Exit;
      FillCollision(live ? pairs_[slot] : kNoContacts, phase == Phase::Enter, *self, *other, collision);
      col = &collision;
    }
    Dispatch(receiver, phase, trigger, *other, col);
  };
  // Side a hears first, on the collider's object and then on its rigidbody's object if that is
  // another one; side b follows in the same way.
  if (a) deliver(a->GetGameObject(), a, b);
  deliver(bodyA.Get(), a, b);
  if (b) deliver(b->GetGameObject(), b, a);
  deliver(bodyB.Get(), b, a);
}

void PhysicsWorld::FillCollision(const PairRecord& r, bool enter, Collider2D& self, Collider2D& other,
                                 Collision2D& out) const {
  out.collider = &other;
  out.otherCollider = &self;
  out.rigidbody = other.AttachedRigidbody();
  out.otherRigidbody = self.AttachedRigidbody();
  if (enter && r.inUse) {
    // The result is the other collider's velocity minus self's. The record holds b minus a, which
    // is that already when self is side a.
    out.relativeVelocity = r.rawA == &self ? r.impactVelocity : -r.impactVelocity;
  } else {
    const Vec2 vo = out.rigidbody ? out.rigidbody->Velocity() : Vec2{};
    const Vec2 vs = out.otherRigidbody ? out.otherRigidbody->Velocity() : Vec2{};
    out.relativeVelocity = vo - vs;
  }
  out.contactCount = 0;
  for (int k = 0; k < r.contactCount; ++k) {
    // The pointer is valid because Box2D calls EndContact, which removes it from the record,
    // before it frees a touching contact.
    b2Contact* ct = r.contacts[k];
    const int count = ct->GetManifold()->pointCount;
    if (count == 0) continue;
    b2WorldManifold wm;
    ct->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; ours from the touched collider to self.
    const float sign = ColliderOf(ct->GetFixtureA()) == &other ? 1.0f : -1.0f;
    for (int p = 0; p < count && out.contactCount < Collision2D::kMaxContacts; ++p) {
      ContactPoint2D& cp = out.contacts[static_cast<size_t>(out.contactCount++)];
      cp.point = V2(wm.points[p]);
      cp.normal = V2(wm.normal) * sign;
      cp.separation = wm.separations[p];
    }
  }
}

void PhysicsWorld::Dispatch(GameObject* receiver, Phase phase, bool trigger, Collider2D& other, Collision2D* collision) {
  if (!receiver) return;
  // Both are checked again before each component, since the previous callback may have destroyed
  // either object.
  const Ref<GameObject> guard(receiver);
  const Ref<Collider2D> otherGuard(&other);
  for (size_t i = 0;; ++i) {
    GameObject* go = guard.Get();
    if (!go || !otherGuard) return;
    // Fetched anew on each turn and walked by index, because a callback may add or remove
    // components and invalidate iterators.
    const auto& comps = go->Components();
    if (i >= comps.size()) return;
    Component* c = comps[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    // An exception stops one component's callback; it is logged and the remaining components still
    // get theirs.
    try {
      if (trigger) {
        switch (phase) {
          case Phase::Enter: c->OnTriggerEnter2D(other); break;
          case Phase::Stay: c->OnTriggerStay2D(other); break;
          case Phase::Exit: c->OnTriggerExit2D(other); break;
        }
      } else {
        switch (phase) {
          case Phase::Enter: c->OnCollisionEnter2D(*collision); break;
          case Phase::Stay: c->OnCollisionStay2D(*collision); break;
          case Phase::Exit: c->OnCollisionExit2D(*collision); break;
        }
      }
    } catch (const std::exception& e) {
      Log::Error("{} of {} on {} failed: {}", PhaseName(trigger, static_cast<int>(phase)),
                 c->TypeName().empty() ? "a component" : c->TypeName(), go->Path(), e.what());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::QueryFixtures(float x0, float y0, float x1, float y1) const {
  // Takes the corners in any order. Candidates are found by bounding box only, so the callers
  // still test the real shape. The result stays in fixtureScratch_ until the next query overwrites
  // it.
  fixtureScratch_.clear();
  b2AABB box;
  box.lowerBound = {std::min(x0, x1), std::min(y0, y1)};
  box.upperBound = {std::max(x0, x1), std::max(y0, y1)};
  FixtureCollector collect(fixtureScratch_);
  world_->QueryAABB(&collect, box);
}

bool PhysicsWorld::PassesQuery(const Collider2D& c, int layerMask) const {
  if (!queriesHitTriggers_ && c.isTrigger_) return false;
  return LayerMaskExtension::Contains(layerMask, c.gameObject().Layer());
}

int PhysicsWorld::SegmentCastAll(Vec2 from, Vec2 to, int layerMask, std::vector<RaycastHit2D>& out) const {
  out.clear();
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return 0;
  const Vec2 d = to - from;
  const float length = d.Magnitude();
  QueryFixtures(from.x, from.y, to.x, to.y);
  b2RayCastInput input;
  input.p1 = B2(from);
  input.p2 = B2(to);
  input.maxFraction = 1;
  for (b2Fixture* f : fixtureScratch_) {
    Collider2D* c = ColliderOf(f);
    if (!c || !PassesQuery(*c, layerMask)) continue;
    RaycastHit2D hit;
    // Box2D's ray cast reports no hit for a ray that starts inside a shape, so that case is
    // handled first: distance 0, with the normal pointing back along the ray.
    if (f->TestPoint(input.p1)) {
      hit.fraction = 0;
      hit.point = from;
      hit.normal = length > 0 ? -(d / length) : Vec2{};
    } else {
      b2RayCastOutput o;
      // A segment of zero length can only hit through the point test above.
      if (length <= 0 || !f->RayCast(&o, input, 0)) continue;
      hit.fraction = o.fraction;
      // From (0, 0) to (10, 0) a fraction of 0.25 gives the point (2.5, 0) and the distance 2.5.
      hit.point = from + d * o.fraction;
      hit.normal = V2(o.normal);
    }
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.distance = hit.fraction * length;
    auto same = std::find_if(out.begin(), out.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
    // A collider made of several fixtures yields one hit, the nearest.
    if (same == out.end()) out.push_back(hit);
    else if (hit.fraction < same->fraction) *same = hit;
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    // The id settles equal distances, so the order does not depend on how the broad phase lists
    // the fixtures.
    return x.collider->InstanceId() < y.collider->InstanceId();
  });
  return static_cast<int>(out.size());
}

std::vector<RaycastHit2D> PhysicsWorld::SegmentCastAll(Vec2 from, Vec2 to, int layerMask) const {
  std::vector<RaycastHit2D> out;
  SegmentCastAll(from, to, layerMask, out);
  return out;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) const {
  out.clear();
  // Written as !(radius >= 0) to refuse NaN as well as negative radii; radius 0 is accepted and
  // tests a single point.
  if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return 0;
  QueryFixtures(center.x - radius, center.y - radius, center.x + radius, center.y + radius);
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform at(B2(center), b2Rot(0));
  for (b2Fixture* f : fixtureScratch_) {
    Collider2D* c = ColliderOf(f);
    if (!c || !PassesQuery(*c, layerMask)) continue;
    // A collider already found through another of its fixtures needs no second test.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->InstanceId() < y->InstanceId(); });
  return static_cast<int>(out.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask) const {
  std::vector<Collider2D*> out;
  OverlapCircleAll(center, radius, layerMask, out);
  return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) const {
  // Reuses queryScratch_ so that repeated calls need not allocate. The list is sorted, so the
  // front is the match with the lowest instance id.
  OverlapCircleAll(center, radius, layerMask, queryScratch_);
  return queryScratch_.empty() ? nullptr : queryScratch_.front();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
  QueryFixtures(point.x, point.y, point.x, point.y);
  Collider2D* best = nullptr;
  for (b2Fixture* f : fixtureScratch_) {
    Collider2D* c = ColliderOf(f);
    if (!c || !PassesQuery(*c, layerMask)) continue;
    // Only a lower id could replace the current best, so the shape test is skipped for the others.
    // The result follows the same rule as OverlapCircle.
    if (best && best->InstanceId() <= c->InstanceId()) continue;
    if (f->TestPoint(B2(point))) best = c;
  }
  return best;
}

// Leaves out the ground body; companions count as bodies of their own.
int PhysicsWorld::BodyCount() const { return world_->GetBodyCount() - 1; }

// Counts records in use, including ended ones whose Exit has not been delivered yet.
int PhysicsWorld::ContactPairCount() const {
  int n = 0;
  for (const PairRecord& r : pairs_) n += r.inUse;
  return n;
}

}  // namespace engine
