/*
 * Shows the first `stars` graphics of an unlocked point.
 */
#include "game/map/LevelPointStarView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace game {

void LevelPointStarView::Describe(engine::TypeBuilder<LevelPointStarView>& t) {
  t.Field("starObjects", &LevelPointStarView::starObjects);
}

void LevelPointStarView::ShowStars(bool isUnlocked, int stars) {
  GetGameObject()->SetActive(isUnlocked);
  if (!isUnlocked) return;
  // With three graphics and stars = 2, graphics 0 and 1 are on and 2 is switched off.
  for (size_t k = 0; k < starObjects.size(); ++k)
    if (engine::GameObject* star = starObjects[k].Get()) star->SetActive(static_cast<int>(k) < stars);
}

}  // namespace game
