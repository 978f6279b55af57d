#pragma once
// The drill boss's thrown saw. It is either held by its launcher (collider off, a child of the
// launcher at its origin, spinning) or flying (collider on, a scene root moving at the launch
// velocity). A flying saw returns to the launcher once it leaves the view or after maxTimeAlive
// seconds, and can then be launched again. It cannot be damaged (TakeDamage does nothing and its
// hit flash is a one-frame no-op) and hurts the player's objects through the enemy-contact rule.
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class Saw : public EnemySpaceObject {
public:
  static void Describe(engine::TypeBuilder<Saw>& t);

  void Start() override;
  void Update() override;

  // Detaches from the launcher keeping the world position, enables the collider and flies along
  // the launcher's up axis at `velocity` units/s.
  void Launch(float velocity);
  // Back to the launcher: collider off, still, spinning, "Spawn" animation, at the launcher's origin.
  void ResetSaw();

  void TakeDamage() override {}
  engine::Task IndicateGotHitAsync() override;

  bool Flying() const;
  float TimeAlive() const { return timeAlive; }

  // Editor-set.
  engine::Ref<engine::Rigidbody2D> rigidbody;
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<engine::Animator> animator;  // described in builds with the animation module
  engine::Ref<engine::Transform> sawLauncher;
  float angularVelocity = 360;  // degrees/s
  float maxTimeAlive = 4;       // s

private:
  float timeAlive = 0;
};

}  // namespace game
