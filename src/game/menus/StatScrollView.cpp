/*
 * Builds the statistics table once, in Start. It walks the campaign's level list, then adds the
 * candy level, and AddRow clones a row template for each and fills it with saved results. Level
 * settings supply the coin limits, and LevelDataController supplies what the player achieved.
 */
#include "game/menus/StatScrollView.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/core/GameConst.h"
#include "game/core/LevelDataController.h"
#include "game/menus/StatEntryView.h"

namespace game {

void StatScrollView::Describe(engine::TypeBuilder<StatScrollView>& t) {
  t.Field("whiteEntryTemplate", &StatScrollView::whiteEntryTemplate)
      .Field("blueEntryTemplate", &StatScrollView::blueEntryTemplate)
      .Field("entryViewParent", &StatScrollView::entryViewParent);
}

void StatScrollView::Inject(engine::Injector& in) {
  in.Get(levelSettings);
  in.Get(levelDataController);
}

void StatScrollView::Start() {
  if (levelSettings == nullptr || levelDataController == nullptr) {
    engine::Log::Error("StatScrollView on {} was not injected; its scene needs a container",
                       GetGameObject()->Path());
    return;
  }
  const auto& levels = levelSettings->Levels();
  int row = 0;
  // The label counts from 1 but the data index from 0: i = 0 gives the row "1" with the results
  // stored for index 0.
  for (int i = 0; i < static_cast<int>(levels.size()); ++i, ++row) {
    // An empty list slot still gets its row, with a coin limit of 0, so later labels and colours
    // don't shift.
    const LevelSettings* level = levels[static_cast<size_t>(i)].Get();
    AddRow(row, std::to_string(i + 1), i, level ? level->MaxCoins() : 0);
  }
  const LevelSettings* candy = levelSettings->CandyLevel();
  // Here row equals the number of levels: after 5 levels it is 5, which is odd, so the candy row
  // is blue.
  AddRow(row, "CANDY", GameConst::CandyLevelIndex, candy ? candy->MaxCoins() : 0);
}

void StatScrollView::AddRow(int row, const std::string& label, int levelIndex, int coinsMax) {
  StatEntryView* entryTemplate = (row % 2 == 0 ? whiteEntryTemplate : blueEntryTemplate).Get();
  if (entryTemplate == nullptr) {
    engine::Log::Error("StatScrollView on {} has no {} row template", GetGameObject()->Path(),
                       row % 2 == 0 ? "white" : "blue");
    return;
  }
  auto* entry = engine::Instantiate(*entryTemplate, entryViewParent.Get());
  if (entry == nullptr) return;
  // The copy is switched on explicitly, so the templates themselves can stay hidden in the scene.
  entry->gameObject().SetActive(true);
  entry->Setup(label, levelDataController->GetDeaths(levelIndex),
               levelDataController->GetStarsEarned(levelIndex),
               levelDataController->GetCoinsEarned(levelIndex), coinsMax);
}

}  // namespace game
