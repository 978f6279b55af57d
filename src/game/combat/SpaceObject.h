#pragma once
// Base of everything in a level that has hit points and can be destroyed: enemies and bosses, the
// ship, each passenger, allies. There are no damage amounts: every hit costs exactly one hit point.
// Hit sources never deliver damage to a known target; they raise class-wide events naming the
// object they touched, and each listening space object compares that object with its own (see
// EnemySpaceObject and PlayerSpaceObject for who listens to what).
//
// Lifecycle: alive while IsDestroyed() is false. Destroy() is one-way and runs once: it raises the
// class-wide OnSpaceObjectDestroyed, then this object's OnThisDestroyed, then fires the
// SpaceObjectDestroyed signal (when a signal bus was injected), and finally deactivates the object;
// the object is never deleted and keeps its state. TakeDamage() does not look at IsDestroyed(): a
// destroyed object hit again loses further points and raises OnDamaged again, but its second
// Destroy does nothing.
//
// Injection is optional: an object the container did not inject has no material holder (hits do
// not flash) and no signal bus (its destruction fires no score signal).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/combat/SpaceObjectSoundType.h"

namespace engine {
template <class T>
class TypeBuilder;
class MaterialHolder;
class SignalBus;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SpaceObject : public engine::Component {
public:
  static constexpr float kHitFlashDuration = 0.1f;  // s of game time

  static void Describe(engine::TypeBuilder<SpaceObject>& t);
  // Takes the scene's MaterialHolder and SignalBus when the container has them.
  void Inject(engine::Injector& in) override;

  int GetHealth() const { return hp; }
  bool IsDestroyed() const { return isDestroyed; }
  bool IsExplosive() const { return isExplosive; }
  SpaceObjectSoundType SoundType() const { return soundType; }

  // The hit flash: every renderer of spriteRenderers wears the holder's targetMaterial for 0.1 s of
  // game time, then the holder's defaultMaterial. Ends at once without a holder.
  virtual engine::Task IndicateGotHitAsync();
  // hp - 1, OnDamaged, then Destroy() when hp (read again: a listener may change it) is <= 0.
  virtual void TakeDamage();
  virtual void Destroy();

  // Starts IndicateGotHitAsync as a routine of this component (it dies with the object's
  // activation). Does nothing while the object is inactive.
  void StartHitFlash();

  // Raised by Destroy() with the destroyed object; one list shared by every space object.
  static inline engine::Event<SpaceObject*> OnSpaceObjectDestroyed;
  engine::Event<> OnThisDestroyed;
  engine::Event<> OnDamaged;  // once per hit point lost

  // Editor-set.
  int hp = 5;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;  // flash on a hit
  int scoreForDestruction = 0;
  bool isExplosive = false;  // a large explosion marks the destruction
  SpaceObjectSoundType soundType = SpaceObjectSoundType::MediumExplosion;

protected:
  bool isDestroyed = false;
  engine::Ref<engine::MaterialHolder> materialHolder;  // a scene object: may go before this one
  engine::SignalBus* signalBus = nullptr;
};

}  // namespace game
