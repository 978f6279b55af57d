#pragma once
// The boss health bar of the game scene: hidden until its activator calls Activate(), which
// switches its object on. While shown it follows the bosses' class-wide events: each OnBossHit
// sets the instant bar at once and gives the slow bar its new target (total health over
// defaultHealth; a defaultHealth of 0 or less shows both bars empty), and OnBossDestroyed plays the
// animator's "Disappear" state. Hits before it is shown are not tracked: the bar first moves at the
// next hit after it appears.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class Boss;
class DelayedMaskedBar;
class MaskedBar;

class BossHealthbar : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossHealthbar>& t);

  void Activate();

  void OnEnable() override;
  void OnDisable() override;

  // Editor-set.
  engine::Ref<MaskedBar> instantBar;
  engine::Ref<DelayedMaskedBar> slowBar;
  engine::Ref<engine::Animator> animator;

private:
  void BossHit(Boss* boss);
  void BossDestroyed();

  engine::Subscription bossHit_;
  engine::Subscription bossDestroyed_;
};

}  // namespace game
