#pragma once
// Overall score of the game settings (HighscoreController's Settings): stars x scorePerStar minus
// deaths x scorePenaltyPerDeath.

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct HighscoreControllerSettings {
  static void Describe(engine::TypeBuilder<HighscoreControllerSettings>& t);

  int scorePerStar = 100;
  int scorePenaltyPerDeath = 10;

  int ScorePerStar() const { return scorePerStar; }
  int ScorePenaltyPerDeath() const { return scorePenaltyPerDeath; }
};

}  // namespace game
