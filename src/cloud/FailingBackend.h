#pragma once
// --cloud-fail OP,...: wraps a backend so that the named operations fail as an offline service
// does (Unavailable), without reaching the backend, so each failure path of the game can be
// played on purpose. A failing "sign-in" also hides a sign-in kept from an earlier run, so the
// game signs in (and fails) whatever the data folder holds.
#include <memory>
#include <set>
#include <string>

#include "cloud/ICloudBackend.h"

namespace cloud {

class FailingBackend final : public ICloudBackend {
public:
  // Parses "sign-in,name-get"; false with `error` naming the unknown name and listing the known ones.
  static bool ParseOperations(const std::string& list, std::set<CloudOperation>& out, std::string& error);

  FailingBackend(std::unique_ptr<ICloudBackend> inner, std::set<CloudOperation> failing);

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
  bool Fails(CloudOperation op) const { return failing_.count(op) > 0; }
  static CloudError Forced(CloudOperation op);

  std::unique_ptr<ICloudBackend> inner_;
  std::set<CloudOperation> failing_;
};

}  // namespace cloud
