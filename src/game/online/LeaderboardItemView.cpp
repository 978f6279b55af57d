/*
 * Fills one reusable row from its data. Setup writes the labels and switches the highlight and
 * both backgrounds explicitly on or off each time, because the row object may still carry the look
 * of the item it showed before.
 */
#include "game/online/LeaderboardItemView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace game {

void LeaderboardItemView::Describe(engine::TypeBuilder<LeaderboardItemView>& t) {
  t.Field("positionLabel", &LeaderboardItemView::positionLabel)
      .Field("nameLabel", &LeaderboardItemView::nameLabel)
      .Field("scoreLabel", &LeaderboardItemView::scoreLabel)
      .Field("whiteBackground", &LeaderboardItemView::whiteBackground)
      .Field("blueBackground", &LeaderboardItemView::blueBackground)
      .Field("highlight", &LeaderboardItemView::highlight);
}

void LeaderboardItemView::Setup(const LeaderboardItemData& data) {
  if (engine::Text* t = positionLabel.Get()) t->SetText(fmt::format("{0}", data.Position));
  if (engine::Text* t = nameLabel.Get()) t->SetText(engine::RichText::Escape(data.PlayerName));
  // No precision is given, so a fractional score keeps its fraction: 12.5 is shown as 12.5.
  if (engine::Text* t = scoreLabel.Get()) t->SetText(fmt::format("{0}", data.Score));
  if (engine::GameObject* o = highlight.Get()) o->SetActive(data.ShouldShowHighlight);
  // The colour follows the position and not the row object, so an entry keeps its background
  // whichever object displays it: 1 is white, 2 blue, 3 white.
  const bool odd = data.Position % 2 != 0;
  if (engine::GameObject* o = whiteBackground.Get()) o->SetActive(odd);
  if (engine::GameObject* o = blueBackground.Get()) o->SetActive(!odd);
}

}  // namespace game
