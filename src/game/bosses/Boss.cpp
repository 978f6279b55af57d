/*
 * Spreads damage over the body and its parts: TakeDamage spends body points down to 1, then
 * DamagePart takes over and calls Destroy once no part is left.
 */
#include "game/bosses/Boss.h"

#include "engine/assets/Reflection.h"
#include "game/bosses/BossPart.h"

namespace game {

void Boss::Describe(engine::TypeBuilder<Boss>& t) { t.Field("bossParts", &Boss::bossParts); }

int Boss::GetBossHealth() const {
  int total = hp;
  for (const auto& ref : bossParts)
    if (const BossPart* part = ref.Get()) total += part->GetHealth();
  return total;
}

void Boss::Start() { defaultHealth = GetBossHealth(); }

void Boss::VirtualOnEnable() {
  // The event is class-wide and its argument is ignored, so a hit on a BossPart outside bossParts
  // is answered too.
  partHit_ = BossPart::OnBossPartHit.Subscribe([this](BossPart*) { OnBossHit.Raise(this); });
}

void Boss::VirtualOnDisable() { partHit_.Reset(); }

void Boss::TakeDamage() {
  OnBossHit.Raise(this);
  if (hp > 1) {
    SpaceObject::TakeDamage();
    return;
  }
  DamagePart();
}

void Boss::DamagePart() {
  for (const auto& ref : bossParts) {
    BossPart* part = ref.Get();
    if (part == nullptr || part->IsDestroyed()) continue;
    part->TakeDamage();
    return;
  }
  Destroy();
}

void Boss::Destroy() {
  if (isDestroyed) return;
  if (destroying_) {
    // The last hit below brought the body to 0.
    SpaceObject::Destroy();
    return;
  }
  // Set before the event is raised, so a listener that calls Destroy() takes the branch above and
  // OnBossDestroyed is not raised again.
  destroying_ = true;
  OnBossDestroyed.Raise(this);
  SpaceObject::TakeDamage();
  if (!isDestroyed) SpaceObject::Destroy();
  destroying_ = false;
}

}  // namespace game
