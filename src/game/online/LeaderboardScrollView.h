#pragma once
// The scrolling list of the leaderboard screen. Init() takes the rows over (the view keeps them for
// as long as it shows them) and lays them out from the editor-set row template.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ReusableScrollView.h"
#include "game/online/LeaderboardItemData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LeaderboardItemView;

class LeaderboardScrollView : public engine::ReusableScrollView<LeaderboardItemData> {
public:
  static void Describe(engine::TypeBuilder<LeaderboardScrollView>& t);

  void Init(std::vector<LeaderboardItemData> items);
  const std::vector<LeaderboardItemData>& Items() const { return items_; }

  engine::Ref<LeaderboardItemView> itemTemplate;

private:
  std::vector<LeaderboardItemData> items_;
};

}  // namespace game
