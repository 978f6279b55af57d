/*
 * Writes the total deaths and total stars into two labels, once, in Start. Both numbers come
 * ready-made from HighscoreController; nothing is summed here.
 */
#include "game/menus/TotalStatsView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/HighscoreController.h"

namespace game {

void TotalStatsView::Describe(engine::TypeBuilder<TotalStatsView>& t) {
  t.Field("totalDeathsText", &TotalStatsView::totalDeathsText)
      .Field("totalStarsText", &TotalStatsView::totalStarsText);
}

void TotalStatsView::Inject(engine::Injector& in) { in.Get(highscoreController); }

void TotalStatsView::Start() {
  // Both labels share this one source, so without it they keep the text they had.
  if (highscoreController == nullptr) return;
  if (engine::Text* deaths = totalDeathsText.Get())
    deaths->SetText(fmt::format("{0}", highscoreController->GetTotalDeaths()));
  if (engine::Text* stars = totalStarsText.Get())
    stars->SetText(fmt::format("{0}", highscoreController->GetTotalStars()));
}

}  // namespace game
