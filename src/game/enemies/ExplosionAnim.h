#pragma once
// One explosion, a pooled copy handed out by an ExplosionSpawner. Activate() puts it in place and
// switches it on (its animation plays from its object's activation); AnimationEnded() gives it back
// to the spawner that placed it, which parks it in its pool. The animation's end event calls
// AnimationEnded(); ExplosionAnimDelay calls it after a fixed time instead.
//
// An explosion that was never placed by a spawner (one put straight into a scene) just switches its
// own object off when it ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ExplosionSpawner;

class ExplosionAnim : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ExplosionAnim>&) {}

  // Remembers the spawner, moves to `position` (world) and activates the object.
  virtual void Activate(ExplosionSpawner* spawner, engine::Vec3 position);
  void AnimationEnded();

  engine::Ref<ExplosionSpawner> explosionSpawner;  // run-time: the spawner that placed it
};

}  // namespace game
