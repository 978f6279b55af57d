/*
 * Fills the four labels of one statistics row from plain values. Setup looks nothing up itself,
 * and a label that isn't set is skipped while the others are still written.
 */
#include "game/menus/StatEntryView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

void StatEntryView::Describe(engine::TypeBuilder<StatEntryView>& t) {
  t.Field("levelText", &StatEntryView::levelText)
      .Field("numberOfDeathsText", &StatEntryView::numberOfDeathsText)
      .Field("starsText", &StatEntryView::starsText)
      .Field("coinsText", &StatEntryView::coinsText);
}

void StatEntryView::Setup(const std::string& levelIdentifier, int numberOfDeaths, int stars, int coins,
                          int coinsMax) {
  if (engine::Text* t = levelText.Get()) t->SetText(levelIdentifier);
  if (engine::Text* t = numberOfDeathsText.Get()) t->SetText(fmt::format("{0}", numberOfDeaths));
  // The star total is fixed at 3, so two stars read "2/3"; the coin limit comes from the caller,
  // so 40 of 50 reads "40/50".
  if (engine::Text* t = starsText.Get()) t->SetText(fmt::format("{0}/3", stars));
  if (engine::Text* t = coinsText.Get()) t->SetText(fmt::format("{0}/{1}", coins, coinsMax));
}

}  // namespace game
