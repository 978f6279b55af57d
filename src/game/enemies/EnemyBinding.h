#pragma once
// A harmful beam between two enemies. Each frame its line is drawn from enemy1 to enemy2 and every
// collider on `whatCanBeHit` that the straight segment between them crosses is reported through the
// class-wide OnBindingHit, nearest first as the segment cast orders them; the player's ship, its
// passengers and allies listen and react when the reported object is their own. A player object
// that stays on the beam is therefore reported every frame, and hit again as soon as its after-hit
// immunity ends.
//
// Lifecycle: at Start both enemies must be set, else the error "Enemies on binder not set!" is
// logged and the beam stays inert for good (no line, no hits, no removal). While active it listens
// to SpaceObject::OnSpaceObjectDestroyed; the destruction of either end writes the debug line
// "Destroying this" and destroys the beam's own object for good, so the beam must not sit on an
// object that carries either enemy. An end whose object was removed outright (never destroyed as a
// space object) also ends the beam, silently: there is nothing left to draw to.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/combat/EnemySpaceObject.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class EnemyBinding : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<EnemyBinding>& t);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The beam and the object of a collider on it; raised once per collider per frame.
  static inline engine::Event<EnemyBinding*, engine::GameObject*> OnBindingHit;

  // Editor-set.
  engine::Ref<EnemySpaceObject> enemy1, enemy2;    // both required
  engine::Ref<engine::LineRenderer> lineRenderer;  // two points, world space
  int whatCanBeHit = 0;                            // layer mask of what the beam hurts

  // Run-time: the ends' transforms, taken at Start.
  engine::Ref<engine::Transform> enemyTransform1, enemyTransform2;

private:
  void OnSpaceObjectDestroyed(SpaceObject* destroyed);
  void RemoveBeam();

  bool bound_ = false;    // Start found both ends
  bool removed_ = false;  // the beam's object is on its way out
  engine::Subscription destroyedLink_;
  std::vector<engine::RaycastHit2D> hits_;  // reused every frame
  std::vector<engine::Ref<engine::GameObject>> hitObjects_;
};

}  // namespace game
