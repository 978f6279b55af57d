#pragma once
// The cloud backend for `--cloud URL`: nebula-ferry-server over HTTP (JSON), one call per
// operation, on the cloud worker thread. The connection, read and write timeouts are the call's
// deadline, so a server that stops answering frees the worker within one timeout.
//
// The player's session (id and bearer token) and the last fetched configuration are kept per
// server and environment in `cloud-remote.db` in the data folder, readable by the player's
// account only (0600): the token is the player's credential and never appears in a log, a dump
// or a URL. The server keeps only its hash.
#include <filesystem>
#include <memory>
#include <string>

#include "cloud/ICloudBackend.h"

namespace httplib {
class Client;
}

namespace cloud {

class RemoteBackend final : public ICloudBackend {
public:
  static constexpr const char* kSessionFile = "cloud-remote.db";

  // `url` must have passed NetworkRules::CheckServerUrl.
  RemoteBackend(std::string url, std::filesystem::path sessionFile, int timeoutMs);
  ~RemoteBackend() override;
  RemoteBackend(const RemoteBackend&) = delete;
  RemoteBackend& operator=(const RemoteBackend&) = delete;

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
  RemoteConfig CachedConfig() override;

private:
  struct Store;
  struct Reply {
    int status = 0;  // 0: no answer
    nlohmann::json body;
    std::string transportError;
  };
  enum class Method { Get, Post, Put, Delete };
  Reply Call(Method method, const std::string& path, const nlohmann::json* body, bool authorized);
  CloudError ErrorOf(const Reply& reply, const std::string& what) const;
  CloudError NotReady() const;

  std::string url_;
  std::filesystem::path sessionFile_;
  int timeoutMs_;
  std::unique_ptr<httplib::Client> http_;
  std::unique_ptr<Store> store_;
  std::string environment_;
  std::string playerId_;
  std::string token_;
};

}  // namespace cloud
