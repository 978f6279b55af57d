#pragma once
// One row of the leaderboard list, reused by LeaderboardScrollView as the list scrolls. Odd
// positions show the white background, even ones the blue; the highlight marks the player's own row.
// The name is shown as plain text: markup in a name is escaped, never applied.
#include "engine/core/Ref.h"
#include "engine/ui/ReusableScrollItem.h"
#include "game/online/LeaderboardItemData.h"

namespace engine {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LeaderboardItemView : public engine::ReusableScrollItem<LeaderboardItemData> {
public:
  static void Describe(engine::TypeBuilder<LeaderboardItemView>& t);

  void Setup(const LeaderboardItemData& data) override;

  engine::Ref<engine::Text> positionLabel;
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<engine::Text> scoreLabel;
  engine::Ref<engine::GameObject> whiteBackground;
  engine::Ref<engine::GameObject> blueBackground;
  engine::Ref<engine::GameObject> highlight;
};

}  // namespace game
