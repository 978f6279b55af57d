#pragma once
// Posts the overall star score to the star leaderboard after a won level, when it is above the
// score last accepted ("last_overall_score_sent"). The saved value only grows: a post that ends
// after a better one (two wins in quick succession) never lowers it, so a replay that gains
// nothing posts nothing.
//
// An application service (single, interfaces and self); Initialize() loads the saved value. The
// post runs as an application routine the level flow does not wait for.
#include <optional>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "engine/tasks/Task.h"
#include "game/core/SavedIntItem.h"

namespace engine {
class Injector;
class KeyValueStore;
class Runtime;
}  // namespace engine

namespace game {

class HighscoreController;
class LeaderboardsController;

class StarLeaderboardController : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;
  static constexpr const char* LastScoreSentKey = "last_overall_score_sent";

  void Inject(engine::Injector& in);
  void Initialize() override;

  // Starts the post routine and returns at once.
  void TryUpdateScore();
  // The post routine itself: reads the overall score, posts it when above the last accepted one.
  engine::Task TryUpdateScoreAsync();

  int LastScoreSent() const { return lastScoreSent_ ? lastScoreSent_->Value() : 0; }

private:
  LeaderboardsController* leaderboardsController_ = nullptr;
  HighscoreController* highscoreController_ = nullptr;
  engine::KeyValueStore* store_ = nullptr;
  engine::Runtime* runtime_ = nullptr;
  std::optional<SavedIntItem> lastScoreSent_;
};

}  // namespace game
