#pragma once
// The win screen. While enabled it listens to the win controller's OnLevelWon; on it the screen
// shows, the rainbow mark shows exactly when the level's rainbow was picked up, and two reveals run
// side by side as routines of this component, in game time (a paused game holds them):
//   stars:    every star hidden; 0.5 s; then per star earned: 0.5 s, OnShowStar(i), star i shown
//             (the first 1 s after the screen, each further one 0.5 s later);
//   earnings: rows and contract line hidden; the total counts to the coins collected and the coins
//             row shows; 1 s; the total counts on by every fare and the fares row shows; 1 s; with
//             three stars only, the bonus row shows and the total counts to the coins with the
//             all-star bonus; 1 s; then the contract line, when the contract is finished.
// The total is what this play earned; the wallet got only what beats the level's best payout.
// From its start, the info button opens the application's star information prompt.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ActivableObject;
class LevelCoinsRetriever;
class LevelWonContractFinishedView;
class LevelWonController;
class ScoreTextUpdater;
class StarInfoPromptView;
class UIButton;

class LevelWonView : public engine::Component {
public:
  static constexpr float kFirstStarDelay = 0.5f;  // s of game time before the stars start
  static constexpr float kStarInterval = 0.5f;    // s of game time before each star
  static constexpr float kEarningsStageTime = 1;  // s of game time per earnings stage

  static void Describe(engine::TypeBuilder<LevelWonView>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Raised as star `starIndex` (0..2) shows.
  engine::Event<int> OnShowStar;

  // Editor-set.
  engine::Ref<ActivableObject> activableLevelWon;
  std::array<engine::Ref<engine::GameObject>, 3> starObjects;
  engine::Ref<engine::GameObject> coinsCollectedGO;
  engine::Ref<engine::GameObject> passengersDeliveredGO;
  engine::Ref<engine::GameObject> starBonusGo;
  engine::Ref<ScoreTextUpdater> totalScoreUpdater;
  engine::Ref<LevelWonContractFinishedView> contractView;
  engine::Ref<engine::GameObject> rainbowGO;
  engine::Ref<UIButton> infoButton;

private:
  void LevelWon();
  engine::Task ShowStarsAsync();
  engine::Task ShowEarningsAsync();

  LevelWonController* levelWonController = nullptr;
  LevelCoinsRetriever* levelCoinsRetriever = nullptr;
  StarInfoPromptView* starInfoPromptView = nullptr;  // none in scenes run without the application's prompts
  engine::Subscription levelWon_;
  engine::Subscription info_;
};

}  // namespace game
