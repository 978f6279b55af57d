/*
 * Turns a tier into what the player sees, an icon and a display name.
 */
#include "game/online/TierIconsView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace game {

void TierIconsView::Describe(engine::TypeBuilder<TierIconsView>& t) {
  t.Field("tier1", &TierIconsView::tier1)
      .Field("tier2", &TierIconsView::tier2)
      .Field("tier3", &TierIconsView::tier3);
}

// Sets all three icons on every call, so the previous badge is hidden too: Tier2 gives off, on,
// off. An unassigned icon is skipped.
void TierIconsView::SetTier(LeaderboardTier tier) {
  if (engine::GameObject* o = tier1.Get()) o->SetActive(tier == LeaderboardTier::Tier1);
  if (engine::GameObject* o = tier2.Get()) o->SetActive(tier == LeaderboardTier::Tier2);
  if (engine::GameObject* o = tier3.Get()) o->SetActive(tier == LeaderboardTier::Tier3);
}

std::string TierIconsView::TierName(LeaderboardTier tier) {
  switch (tier) {
    case LeaderboardTier::Tier2:
      return "Advanced";
    case LeaderboardTier::Tier3:
      return "Pro";
    case LeaderboardTier::Tier1:
      break;
  }
  // Reached by Tier1 and by any value outside the enum.
  return "Novice";
}

}  // namespace game
