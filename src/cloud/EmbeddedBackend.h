#pragma once
// The default cloud backend: the whole service on the device, offline and without an account. It
// keeps players (anonymous ids and names), the signed-in player of each environment, leaderboard
// scores, analytics events, each player's collection state and the cached remote configuration in
// one SQLite file, `cloud.db` in the data folder, every row tagged with its environment
// ("production" and "development" never see each other's data).
//
// It enforces what the server enforces, from the same rules library: names, whole scores from 0
// to max_score, the best score kept with ties to the earlier post, post ids seen once and sent_at
// within the clock skew, page limits, tier bands; events stored only while the player's
// collection is started. The remote configuration it serves is `remote-config.json` (read once by
// the program and handed in).
//
// Threads: one thread at a time (the cloud worker). Opening problems are reported by Initialize as
// Unavailable with the path and the reason; the file is never deleted or replaced.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "cloud/ICloudBackend.h"
#include "cloud/rules/CloudRules.h"

struct sqlite3;

namespace cloud {

class EmbeddedBackend final : public ICloudBackend {
public:
  static constexpr const char* kFileName = "cloud.db";
  static constexpr int kSchemaVersion = 1;

  EmbeddedBackend(std::filesystem::path file, CloudRules rules, nlohmann::json remoteConfig);
  ~EmbeddedBackend() override;
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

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

  // `nebula-ferry cloud dump`: every row of the players, sessions, scores, events and config
  // tables, one per line, tab-separated, the table name first, sorted by environment and then by
  // player id (players, sessions), rank (scores) or recording order (events). Returns 0, or 1
  // after writing the problem to `err` (no file, not readable). Never creates the file.
  static int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

  // Opens (and on the first run sets up) cloud.db now, so the first call's deadline does not have
  // to cover it. The program calls it at start-up, before the first frame and before any call;
  // a problem is kept and reported by Initialize.
  void Prepare() { (void)Open(); }

  // For tests: the clock the sent_at check uses (Unix seconds).
  void SetClockForTesting(int64_t (*now)()) { now_ = now; }

private:
  struct Db;
  CloudResult<Done> Open();
  CloudResult<LeaderboardEntry> EntryOf(const std::string& leaderboardId, const std::string& playerId);
  CloudError NotReady() const;

  std::filesystem::path file_;
  CloudRules rules_;
  nlohmann::json remoteConfig_;
  std::unique_ptr<Db> db_;
  std::string environment_;
  std::string playerId_;
  int64_t (*now_)();
};

}  // namespace cloud
