#pragma once
// --cloud-latency MS: wraps a backend so that every call waits MS milliseconds on the cloud worker
// before it reaches the backend, as a slow network would. The main thread never waits for it.
#include <chrono>
#include <memory>

#include "cloud/ICloudBackend.h"

namespace cloud {

class DelayedBackend final : public ICloudBackend {
public:
  DelayedBackend(std::unique_ptr<ICloudBackend> inner, std::chrono::milliseconds latency);

  CloudResult<SessionState> Initialize(const std::string& environment) override;
  CloudResult<SessionState> SignInAnonymously() override;
  CloudResult<std::string> GetPlayerName() override;
  CloudResult<std::string> UpdatePlayerName(const std::string& name) override;
  CloudResult<LeaderboardEntry> AddPlayerScore(const ScorePost& post) override;
  CloudResult<LeaderboardEntry> GetPlayerScore(const std::string& leaderboardId) override;
  CloudResult<LeaderboardScoresPage> GetScoresByTier(const std::string& leaderboardId,
                                                     const std::string& tier, int limit) override;
  CloudResult<Done> SetDataCollection(bool collecting) override;
  CloudResult<int> RecordEvents(const std::vector<AnalyticsEvent>& events) override;
  CloudResult<Done> DeleteCollectedData() override;
  CloudResult<RemoteConfig> FetchConfig(const nlohmann::json& userAttributes,
                                        const nlohmann::json& appAttributes) override;
  RemoteConfig CachedConfig() override { return inner_->CachedConfig(); }

private:
  void Wait() const;

  std::unique_ptr<ICloudBackend> inner_;
  std::chrono::milliseconds latency_;
};

}  // namespace cloud
