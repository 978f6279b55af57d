/*
 * Passes the leaderboard rows and the row template on to the reusable scroll view it derives from.
 */
#include "game/online/LeaderboardScrollView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/online/LeaderboardItemView.h"

namespace game {

void LeaderboardScrollView::Describe(engine::TypeBuilder<LeaderboardScrollView>& t) {
  t.Field("scroll", &LeaderboardScrollView::scroll)
      .Field("content", &LeaderboardScrollView::content)
      .Field("offsetY", &LeaderboardScrollView::offsetY)
      .Field("itemTemplate", &LeaderboardScrollView::itemTemplate);
}

void LeaderboardScrollView::Init(std::vector<LeaderboardItemData> items) {
  // Stored before Setup is called, so the list it receives is the member and not the parameter,
  // which is gone once Init returns. When the template is missing, Items() still returns the new
  // rows although they are not laid out.
  items_ = std::move(items);
  LeaderboardItemView* row = itemTemplate.Get();
  if (row == nullptr) {
    engine::Log::Error("LeaderboardScrollView on {} has no itemTemplate", GetGameObject()->Path());
    return;
  }
  Setup(items_, *row);
}

}  // namespace game
