#pragma once
// The body of a boss: one health pool shared with an ordered array of parts, announced through
// class-wide events (the health bar, the step runner and the level finisher listen).
//
// Damage routing: a hit on the body raises OnBossHit first. While the body has more than one hit
// point the hit takes the base rule; at 1 point the body holds and the hit goes to the first part
// in `bossParts` that is not destroyed; with every part gone the boss is destroyed. While active,
// the body answers every part hit with OnBossHit (so a routed hit raises it twice in one frame).
//
// Destruction runs once: OnBossDestroyed is raised while the body is still active, then the body
// takes its last hit and the base destruction follows (class-wide OnSpaceObjectDestroyed,
// OnThisDestroyed, the score signal, object switched off). The base TakeDamage used for that last
// hit calls Destroy() again; that re-entry goes straight to the base destruction. When the body
// still has hit points to spare (DamagePart() with no part left), the base destruction is run
// anyway, so a boss announced as destroyed always is.
//
// At Start, defaultHealth becomes the total health: body plus parts.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class BossPart;

class Boss : public EnemySpaceObject {
public:
  static void Describe(engine::TypeBuilder<Boss>& t);

  // Body hp plus every part's hp (a destroyed part counts with what it has left, normally 0).
  int GetBossHealth() const;
  int GetDefaultHealth() const { return defaultHealth; }

  void Start() override;
  void TakeDamage() override;
  void Destroy() override;
  // One hit for the first living part, or the boss's destruction when none is left. Unlike a hit
  // on the body it does not raise OnBossHit itself. For scene bindings (animation events).
  void DamagePart();

  static inline engine::Event<Boss*> OnBossHit;
  static inline engine::Event<Boss*> OnBossDestroyed;

  // Editor-set: the order in which parts absorb routed hits.
  std::vector<engine::Ref<BossPart>> bossParts;
  int defaultHealth = 0;  // set at Start

protected:
  void VirtualOnEnable() override;
  void VirtualOnDisable() override;

private:
  engine::Subscription partHit_;
  bool destroying_ = false;  // inside Destroy(): the base TakeDamage's call comes back here
};

}  // namespace game
