#pragma once
// The tier badge of the leaderboard screen: exactly one of the three icon objects is shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/online/LeaderboardTier.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TierIconsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<TierIconsView>& t);

  void SetTier(LeaderboardTier tier);
  // "Novice", "Advanced", "Pro".
  static std::string TierName(LeaderboardTier tier);

  engine::Ref<engine::GameObject> tier1;
  engine::Ref<engine::GameObject> tier2;
  engine::Ref<engine::GameObject> tier3;
};

}  // namespace game
