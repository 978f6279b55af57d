#pragma once
// What a cloud backend does, one blocking call per operation. CloudServices calls these on its
// worker thread only, one at a time and in the order the game made the calls; nothing here ever
// runs on the main thread, so a backend may block (disk, network) as long as it needs. Every
// failure is a CloudResult error, never an exception.
//
// Operation names (for --cloud-fail and the log) are listed in kOperationNames, one per call.
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/AnalyticsEvent.h"
#include "cloud/CloudResult.h"
#include "cloud/LeaderboardEntry.h"
#include "cloud/LeaderboardScoresPage.h"
#include "cloud/RemoteConfig.h"
#include "cloud/ScorePost.h"
#include "cloud/SessionState.h"

namespace cloud {

enum class CloudOperation {
  Initialize,
  SignIn,
  NameGet,
  NameSet,
  ScorePost,
  ScoreGet,
  PageGet,
  CollectionStart,
  CollectionStop,
  Events,
  DataDelete,
  ConfigFetch,
};

inline constexpr std::array<std::string_view, 12> kOperationNames = {
    "initialize", "sign-in",          "name-get",        "name-set", "score-post",  "score-get",
    "page-get",   "collection-start", "collection-stop", "events",   "data-delete", "config-fetch"};

inline std::string_view OperationName(CloudOperation op) { return kOperationNames[static_cast<size_t>(op)]; }

class ICloudBackend {
public:
  virtual ~ICloudBackend() = default;

  // Opens the environment's data and reports whether a player from an earlier run is signed in.
  virtual CloudResult<SessionState> Initialize(const std::string& environment) = 0;
  virtual CloudResult<SessionState> SignInAnonymously() = 0;
  virtual CloudResult<std::string> GetPlayerName() = 0;
  // Returns the name the service stored.
  virtual CloudResult<std::string> UpdatePlayerName(const std::string& name) = 0;

  // Returns the player's entry after the post (the best score stands, ties to the earlier post).
  virtual CloudResult<LeaderboardEntry> AddPlayerScore(const ScorePost& post) = 0;
  // NotFound when the player has no entry yet.
  virtual CloudResult<LeaderboardEntry> GetPlayerScore(const std::string& leaderboardId) = 0;
  virtual CloudResult<LeaderboardScoresPage> GetScoresByTier(const std::string& leaderboardId,
                                                             const std::string& tier, int limit) = 0;

  virtual CloudResult<Done> SetDataCollection(bool collecting) = 0;
  // Stores the events in order; stores nothing while the player's collection is stopped. Returns
  // how many were stored.
  virtual CloudResult<int> RecordEvents(const std::vector<AnalyticsEvent>& events) = 0;
  // Removes the signed-in player's events, nobody else's; collection stays as it is.
  virtual CloudResult<Done> DeleteCollectedData() = 0;

  virtual CloudResult<RemoteConfig> FetchConfig(const nlohmann::json& userAttributes,
                                                const nlohmann::json& appAttributes) = 0;
  // The environment's configuration as cached by the last successful fetch (Origin::Default and
  // an empty object when none was ever fetched).
  virtual RemoteConfig CachedConfig() = 0;
};

}  // namespace cloud
