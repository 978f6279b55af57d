#pragma once
// The one place that knows the analytics event and parameter names. Every report goes to the
// analytics service at once and is never awaited; the service keeps events only while collection
// is started, which happens only with the player's consent ("is-analytics-accepted").
//
// An application service (single, interfaces and self, eager). Initialize() waits for the cloud
// start-up and, when the player had agreed in an earlier run, starts collection again; a faulted
// start-up leaves collection off for the run. Without a bound analytics service (headless tests)
// every report and consent call is a no-op but for the saved flag.
#include <memory>
#include <string>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "engine/tasks/Task.h"
#include "game/core/SavedBoolItem.h"
#include "game/upgrades/UpgradableItemType.h"

namespace engine {
class Injector;
class KeyValueStore;
class Runtime;
}  // namespace engine

namespace cloud {
class EmbeddedCloudStartup;
class IAnalytics;
}  // namespace cloud

namespace game {

class AnalyticsController : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static constexpr const char* kIsAnalyticsAcceptedKey = "is-analytics-accepted";

  static constexpr const char* levelStartedEventName = "level_start";
  static constexpr const char* levelFailedEventName = "level_fail";
  static constexpr const char* levelRestartEventName = "level_restart";
  static constexpr const char* levelCompletedEventName = "level_complete";
  static constexpr const char* gameFinishedEventName = "game_finished";
  static constexpr const char* upgradeBoughtEventName = "upgrade_bought";
  static constexpr const char* onboardingEvenetName = "onboarding";

  static constexpr const char* levelParameter = "level";
  static constexpr const char* onboardingStepParameter = "onboarding_step";
  static constexpr const char* upgradeParameter = "upgrade";
  static constexpr const char* highestUnlockedLevelParameter = "highest_unlocked_level";

  struct EventNames {
    static constexpr const char* BoardingLaneSkipped = "boarding_lane_skipped";
  };
  struct OnboardingStepNames {
    static constexpr const char* SplashScreen = "splash_screen";
    static constexpr const char* IntroLevel = "intro_level";
    static constexpr const char* ComicsStart = "comics_start";
    static constexpr const char* BoardingLaneStart = "boarding_lane_start";
    static constexpr const char* BoardingLaneFinish = "boarding_lane_finish";
  };

  void Inject(engine::Injector& in);
  void Initialize() override;

  bool IsAnalyticsAccepted() const {
    return isAnalyticsAccepted_ != nullptr && isAnalyticsAccepted_->Value();
  }

  void LevelStart(int level);
  void LevelCompleted(int level);
  void LevelFailed(int level);
  void LevelRestared(int level);
  void GameFinished();
  void UpgradeBought(UpgradableItemType upgradableItem, int highestUnlockedLevel);
  void Onboarding(const std::string& onboardingStep);
  void CustomEvent(const std::string& eventName);

  void StartDataCollection();
  void StopDataCollection();
  void DeleteDataCollection();

private:
  engine::Task StartUpAsync();
  void SendLevelEvent(const char* name, int level);

  cloud::IAnalytics* analytics_ = nullptr;
  cloud::EmbeddedCloudStartup* cloudStartup_ = nullptr;
  engine::KeyValueStore* store_ = nullptr;
  engine::Runtime* runtime_ = nullptr;
  std::unique_ptr<SavedBoolItem> isAnalyticsAccepted_;
};

}  // namespace game
