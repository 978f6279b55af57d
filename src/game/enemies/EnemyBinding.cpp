/*
 * Start resolves both ends and sets bound_, which Update and the destruction handler test before
 * doing anything. Update then redraws the line, casts along the segment and raises OnBindingHit
 * for what it found. A destroyed end and a vanished transform both lead to RemoveBeam, after which
 * removed_ keeps the beam quiet.
 */
#include "game/enemies/EnemyBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"

namespace game {

void EnemyBinding::Describe(engine::TypeBuilder<EnemyBinding>& t) {
  t.Field("enemy1", &EnemyBinding::enemy1)
      .Field("enemy2", &EnemyBinding::enemy2)
      .Field("lineRenderer", &EnemyBinding::lineRenderer)
      .Field("whatCanBeHit", &EnemyBinding::whatCanBeHit);
}

void EnemyBinding::Start() {
  EnemySpaceObject* first = enemy1.Get();
  EnemySpaceObject* second = enemy2.Get();
  if (!first || !second) {
    engine::Log::Error("Enemies on binder not set!");
    engine::Log::Error("The beam {} needs both enemy1 and enemy2; it stays inert", gameObject().Path());
    return;
  }
  enemyTransform1 = &first->transform();
  enemyTransform2 = &second->transform();
  bound_ = true;
}

void EnemyBinding::OnEnable() {
  // The handler captures this, so the link must not outlive the beam; OnDisable and RemoveBeam
  // both reset it.
  destroyedLink_ = SpaceObject::OnSpaceObjectDestroyed.Subscribe(
      [this](SpaceObject* destroyed) { OnSpaceObjectDestroyed(destroyed); });
}

void EnemyBinding::OnDisable() { destroyedLink_.Reset(); }

void EnemyBinding::OnSpaceObjectDestroyed(SpaceObject* destroyed) {
  if (!bound_ || removed_ || !destroyed) return;
  // The event is class-wide and arrives for other space objects too, so anything but the two ends
  // is filtered out.
  if (destroyed != enemy1.Get() && destroyed != enemy2.Get()) return;
  engine::Log::Debug("Destroying this");
  RemoveBeam();
}

void EnemyBinding::RemoveBeam() {
  // Set before the destroy request, so a second end lost in the same frame or one more Update does
  // not ask for removal again.
  removed_ = true;
  destroyedLink_.Reset();
  engine::Destroy(GetGameObject());
}

void EnemyBinding::Update() {
  if (!bound_ || removed_) return;
  engine::Transform* a = enemyTransform1.Get();
  engine::Transform* b = enemyTransform2.Get();
  if (!a || !b) {
    RemoveBeam();
    return;
  }
  const engine::Vec3 from = a->Position();
  const engine::Vec3 to = b->Position();
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    line->positions.resize(2);
    line->positions[0] = from;
    line->positions[1] = to;
  }
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetRuntime());
  // Without a physics world the line has still been updated, but nothing is reported.
  if (!physics) return;
  physics->SegmentCastAll({from.x, from.y}, {to.x, to.y}, whatCanBeHit, hits_);
  // The listeners may switch colliders off or remove objects; the hit list is read out first, so
  // every collider the query found is reported, in its order, whatever the earlier reports did.
  hitObjects_.clear();
  // Kept as Refs so each object is resolved just before its report and skipped if it comes back
  // null. An object with two colliders on the beam is listed, and reported, twice.
  for (const engine::RaycastHit2D& hit : hits_)
    if (hit.collider) hitObjects_.emplace_back(hit.collider->GetGameObject());
  for (const engine::Ref<engine::GameObject>& object : hitObjects_)
    if (engine::GameObject* o = object.Get()) OnBindingHit.Raise(this, o);
}

}  // namespace game
