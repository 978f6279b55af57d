/*
 * Describes the two weights of the overall score to the settings reflection.
 */
#include "game/core/HighscoreControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void HighscoreControllerSettings::Describe(engine::TypeBuilder<HighscoreControllerSettings>& t) {
  // Zero is inside both ranges and removes that term from the score.
  t.Field("scorePerStar", &HighscoreControllerSettings::scorePerStar, 0, 1000000)
      .Field("scorePenaltyPerDeath", &HighscoreControllerSettings::scorePenaltyPerDeath, 0, 1000000);
}

}  // namespace game
