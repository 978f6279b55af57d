/*
 * Sends game events to the analytics service and keeps the player's consent in a saved flag.
 * Initialize creates that flag and then starts collection if it is true, through a task on the
 * runtime's scheduler or directly when no runtime is bound. The event methods share one service
 * pointer and do not test the flag themselves.
 */
#include "game/analytics/AnalyticsController.h"

#include <fmt/format.h>

#include <exception>

#include "cloud/EmbeddedCloudStartup.h"
#include "cloud/IAnalytics.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tasks/Scheduler.h"

namespace game {

void AnalyticsController::Inject(engine::Injector& in) {
  in.TryGet(analytics_);
  in.TryGet(cloudStartup_);
  // Initialize dereferences the store, so it is requested with Get; the other three are optional
  // and tested for null before use.
  in.Get(store_);
  in.TryGet(runtime_);
}

void AnalyticsController::Initialize() {
  // Must come before the branches below, since both paths read the flag.
  isAnalyticsAccepted_ = std::make_unique<SavedBoolItem>(kIsAnalyticsAcceptedKey, *store_);
  if (runtime_ != nullptr)
    runtime_->GetScheduler().RunAppTask(StartUpAsync());
  else if (isAnalyticsAccepted_->Value())
    StartDataCollection();
}

engine::Task AnalyticsController::StartUpAsync() {
  if (cloudStartup_ != nullptr) {
    try {
      co_await cloudStartup_->InitializeTask();
    } catch (const std::exception&) {
      co_return;  // the start-up reports its own failure; collection stays off for this run
    }
  }
  // The flag is read after the wait, so a choice changed during the cloud start-up is the one that
  // counts.
  if (isAnalyticsAccepted_->Value()) StartDataCollection();
}

void AnalyticsController::SendLevelEvent(const char* name, int level) {
  if (analytics_ != nullptr) analytics_->RecordEvent(name, {{levelParameter, level}});
}

void AnalyticsController::LevelStart(int level) {
  SendLevelEvent(levelStartedEventName, level);
  // Level 3 sends level_start with level 3, then onboarding with the step "Onboarding_3_start".
  Onboarding(fmt::format("Onboarding_{0}_start", level));
}

void AnalyticsController::LevelCompleted(int level) {
  SendLevelEvent(levelCompletedEventName, level);
  Onboarding(fmt::format("Onboarding_{0}_end", level));
}

void AnalyticsController::LevelFailed(int level) { SendLevelEvent(levelFailedEventName, level); }

void AnalyticsController::LevelRestared(int level) { SendLevelEvent(levelRestartEventName, level); }

void AnalyticsController::GameFinished() {
  if (analytics_ != nullptr) analytics_->RecordEvent(gameFinishedEventName);
}

void AnalyticsController::UpgradeBought(UpgradableItemType upgradableItem, int highestUnlockedLevel) {
  if (analytics_ == nullptr) return;
  analytics_->RecordEvent(upgradeBoughtEventName,
                          {{upgradeParameter, std::string(engine::EnumToString(upgradableItem))},
                           {highestUnlockedLevelParameter, highestUnlockedLevel}});
}

void AnalyticsController::Onboarding(const std::string& onboardingStep) {
  if (analytics_ != nullptr)
    analytics_->RecordEvent(onboardingEvenetName, {{onboardingStepParameter, onboardingStep}});
}

void AnalyticsController::CustomEvent(const std::string& eventName) {
  if (analytics_ != nullptr) analytics_->RecordEvent(eventName);
}

void AnalyticsController::StartDataCollection() {
  if (analytics_ != nullptr) analytics_->StartDataCollection();
  // The flag is null until Initialize has run; a call before that reaches the service but saves no
  // choice.
  if (isAnalyticsAccepted_ != nullptr) isAnalyticsAccepted_->SetValue(true);
}

void AnalyticsController::StopDataCollection() {
  if (analytics_ != nullptr) analytics_->StopDataCollection();
  if (isAnalyticsAccepted_ != nullptr) isAnalyticsAccepted_->SetValue(false);
}

void AnalyticsController::DeleteDataCollection() {
  // The saved consent stays as it is; StopDataCollection is the call that clears it.
  if (analytics_ != nullptr) analytics_->RequestDataDeletion();
}

}  // namespace game
