/*
 * Shows earned coins against a level's maximum, or hides its object. Progress comes from the data
 * controller and the maximum from the level settings, both injected, so Inject must run before
 * ToggleView.
 */
#include "game/map/LevelPointContractView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"

namespace game {

void LevelPointContractView::Describe(engine::TypeBuilder<LevelPointContractView>& t) {
  t.Field("coinsLeftText", &LevelPointContractView::coinsLeftText);
}

void LevelPointContractView::Inject(engine::Injector& in) {
  in.Get(levelController_);
  in.Get(levelDataController_);
}

void LevelPointContractView::ToggleView(int levelIndex) {
  // The next level to play still counts as unlocked: with 3 unlocked, level 3 is shown and level 4
  // hidden, its text left as it was.
  if (levelDataController_->GetUnlockedLevelIndex() < levelIndex) {
    GetGameObject()->SetActive(false);
    return;
  }
  GetGameObject()->SetActive(true);
  const auto& levels = levelController_->LevelSettings();
  // An index outside the settings gives a maximum of 0 instead of reading past the list.
  const int maxCoins = levelIndex >= 0 && levelIndex < static_cast<int>(levels.size())
                           ? levels[static_cast<size_t>(levelIndex)]->MaxCoins()
                           : 0;
  if (engine::Text* text = coinsLeftText.Get())
    text->SetText(fmt::format("{0}/{1}", levelDataController_->GetCoinsEarned(levelIndex), maxCoins));
}

}  // namespace game
