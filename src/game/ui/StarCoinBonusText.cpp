/*
 * Writes the coin saver's all-star bonus share into a label as a percentage on enabling.
 */
#include "game/ui/StarCoinBonusText.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/economy/LevelFinisherCoinSaver.h"

namespace game {

void StarCoinBonusText::Describe(engine::TypeBuilder<StarCoinBonusText>& t) {
  t.Field("text", &StarCoinBonusText::text);
}

void StarCoinBonusText::Inject(engine::Injector& in) { in.Get(coinSaver); }

std::string StarCoinBonusText::FormatShare(float share) {
  // Rounding matters for shares stored slightly low: 0.29f is about 0.28999999, so the product is
  // just under 29, and cutting it off would give 28.
  return fmt::format("{0}%", std::lround(static_cast<double>(share) * 100.0));
}

void StarCoinBonusText::OnEnable() {
  if (engine::Text* label = text.Get()) label->SetText(FormatShare(coinSaver->AllStarBonusMultiplier()));
}

}  // namespace game
