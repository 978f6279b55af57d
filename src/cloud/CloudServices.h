#pragma once
// The game's cloud services over one backend (embedded or remote, possibly wrapped by the
// failure and latency wrappers): the one object behind ICloudServices, IAuthentication,
// ILeaderboards, IAnalytics and IRemoteConfig.
//
// Threads: every call posts its work to the cloud worker (CloudWorker) and returns a task that
// waits, on the main thread, until the work is done or the deadline on the engine's real-time
// clock has passed (then it completes with a Timeout failure and the late answer is thrown away).
// The state the game reads synchronously (initialised, signed in, player id, collecting, the
// configuration) is written on the main thread only, when a task resumes.
//
// Analytics gating: an event is posted only while collection is started; each event carries the
// collection generation it was recorded in, and the worker drops it if collection has been
// stopped (or restarted) since, so stopping discards everything not yet sent.
//
// Lifetime: owned by the program for the whole run, outliving every container. Destruction waits
// for the worker (see CloudWorker) before the backend goes.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "cloud/IAnalytics.h"
#include "cloud/IAuthentication.h"
#include "cloud/ICloudBackend.h"
#include "cloud/ICloudServices.h"
#include "cloud/ILeaderboards.h"
#include "cloud/IRemoteConfig.h"

namespace engine {
class Time;
}

namespace cloud {

class CloudWorker;

class CloudServices final : public ICloudServices,
                            public IAuthentication,
                            public ILeaderboards,
                            public IAnalytics,
                            public IRemoteConfig {
public:
  static constexpr int kDefaultTimeoutMs = 5000;

  struct Options {
    int timeoutMs = kDefaultTimeoutMs;  // deadline of each call on the engine's real-time clock
  };

  CloudServices(std::unique_ptr<ICloudBackend> backend, const engine::Time& clock, Options options);
  ~CloudServices() override;
  CloudServices(const CloudServices&) = delete;
  CloudServices& operator=(const CloudServices&) = delete;

  // ICloudServices
  engine::ValueTask<CloudResult<Done>> InitializeAsync(std::string environment) override;
  bool IsInitialized() const override { return initialized_; }
  const std::string& Environment() const override { return environment_; }

  // IAuthentication
  bool IsSignedIn() const override { return signedIn_; }
  const std::string& PlayerId() const override { return playerId_; }
  engine::ValueTask<CloudResult<std::string>> SignInAnonymouslyAsync() override;
  engine::ValueTask<CloudResult<std::string>> GetPlayerNameAsync() override;
  engine::ValueTask<CloudResult<std::string>> UpdatePlayerNameAsync(std::string name) override;

  // ILeaderboards
  engine::ValueTask<CloudResult<LeaderboardEntry>> AddPlayerScoreAsync(std::string leaderboardId,
                                                                       double score) override;
  engine::ValueTask<CloudResult<LeaderboardEntry>> GetPlayerScoreAsync(std::string leaderboardId) override;
  engine::ValueTask<CloudResult<LeaderboardScoresPage>> GetScoresByTierAsync(std::string leaderboardId,
                                                                             std::string tier,
                                                                             int limit) override;

  // IAnalytics
  void StartDataCollection() override;
  void StopDataCollection() override;
  void RequestDataDeletion() override;
  void RecordEvent(std::string eventName) override;
  void RecordEvent(std::string eventName, AnalyticsParameters parameters) override;
  bool IsCollecting() const override { return collecting_; }

  // IRemoteConfig
  const RemoteConfig& AppConfig() const override { return config_; }
  engine::ValueTask<CloudResult<RemoteConfig>> FetchConfigsAsync(nlohmann::json userAttributes,
                                                                 nlohmann::json appAttributes) override;

  template <class T>
  struct Pending;

private:
  // Posts `work` to the worker now and returns what the waiting task watches. Kept apart from the
  // coroutines on purpose: no capturing lambda is ever made inside a coroutine body.
  template <class T>
  std::shared_ptr<Pending<T>> Post(CloudOperation op, std::function<CloudResult<T>(ICloudBackend&)> work);
  template <class T>
  engine::ValueTask<CloudResult<T>> Call(CloudOperation op,
                                         std::function<CloudResult<T>(ICloudBackend&)> work);
  template <class T>
  static engine::ValueTask<CloudResult<T>> Await(std::shared_ptr<Pending<T>> pending);
  engine::ValueTask<CloudResult<Done>> InitializeSteps(std::shared_ptr<Pending<SessionState>> session,
                                                       std::shared_ptr<Pending<RemoteConfig>> cached,
                                                       std::string environment);
  engine::ValueTask<CloudResult<std::string>> SignInSteps(std::shared_ptr<Pending<SessionState>> session);
  engine::ValueTask<CloudResult<RemoteConfig>> FetchSteps(std::shared_ptr<Pending<RemoteConfig>> fetch);
  void PostQuietly(CloudOperation op, std::function<void(ICloudBackend&)> work);

  std::unique_ptr<ICloudBackend> backend_;
  const engine::Time& clock_;
  Options options_;
  std::unique_ptr<CloudWorker> worker_;  // after backend_: joins before the backend goes

  bool initialized_ = false;
  std::string environment_;
  bool signedIn_ = false;
  std::string playerId_;
  bool collecting_ = false;
  std::shared_ptr<std::atomic<unsigned>> collectionGeneration_;
  RemoteConfig config_;
};

}  // namespace cloud
