/*
 * Puts a fixed pause in front of another backend. Each method defined here sleeps through Wait,
 * then passes its arguments on unchanged and returns the wrapped backend's result, errors
 * included, as it came. The pause blocks the calling thread, so delays add up: at 200 ms,
 * Initialize followed by SignInAnonymously takes at least 400 ms.
 */
#include "cloud/DelayedBackend.h"

#include <thread>

namespace cloud {

// Takes sole ownership of the wrapped backend, which must not be null because the methods use it
// without checking.
DelayedBackend::DelayedBackend(std::unique_ptr<ICloudBackend> inner, std::chrono::milliseconds latency)
    : inner_(std::move(inner)), latency_(latency) {}

// A zero or negative latency returns at once, leaving a plain pass-through.
void DelayedBackend::Wait() const { std::this_thread::sleep_for(latency_); }

CloudResult<SessionState> DelayedBackend::Initialize(const std::string& environment) {
  Wait();
  return inner_->Initialize(environment);
}
CloudResult<SessionState> DelayedBackend::SignInAnonymously() {
  Wait();
  return inner_->SignInAnonymously();
}
CloudResult<std::string> DelayedBackend::GetPlayerName() {
  Wait();
  return inner_->GetPlayerName();
}
CloudResult<std::string> DelayedBackend::UpdatePlayerName(const std::string& name) {
  Wait();
  return inner_->UpdatePlayerName(name);
}
CloudResult<LeaderboardEntry> DelayedBackend::AddPlayerScore(const ScorePost& post) {
  Wait();
  return inner_->AddPlayerScore(post);
}
CloudResult<LeaderboardEntry> DelayedBackend::GetPlayerScore(const std::string& leaderboardId) {
  Wait();
  return inner_->GetPlayerScore(leaderboardId);
}
CloudResult<LeaderboardScoresPage> DelayedBackend::GetScoresByTier(const std::string& leaderboardId,
                                                                   const std::string& tier, int limit) {
  Wait();
  return inner_->GetScoresByTier(leaderboardId, tier, limit);
}
CloudResult<Done> DelayedBackend::SetDataCollection(bool collecting) {
  Wait();
  return inner_->SetDataCollection(collecting);
}
CloudResult<int> DelayedBackend::RecordEvents(const std::vector<AnalyticsEvent>& events) {
  Wait();
  return inner_->RecordEvents(events);
}
CloudResult<Done> DelayedBackend::DeleteCollectedData() {
  Wait();
  return inner_->DeleteCollectedData();
}
CloudResult<RemoteConfig> DelayedBackend::FetchConfig(const nlohmann::json& userAttributes,
                                                      const nlohmann::json& appAttributes) {
  Wait();
  return inner_->FetchConfig(userAttributes, appAttributes);
}

}  // namespace cloud
