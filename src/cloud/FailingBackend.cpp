/*
 * Makes chosen operations of another backend fail on demand. ParseOperations turns a
 * comma-separated list into a set of operations, and each call then asks Fails about its own
 * operation: a listed one returns the error from Forced without reaching the wrapped backend,
 * whose state stays untouched, and the others pass straight through. Initialize also takes the
 * sign-in operation into account.
 */
#include "cloud/FailingBackend.h"

#include <sstream>

namespace cloud {

// Adds to out without clearing it. Empty parts are skipped, so "a,,b" reads like "a,b" and an
// empty list succeeds with nothing added. Names must match exactly, spaces included. At the first
// unknown name it stops and returns false with the known names in error; names before it are
// already in out.
bool FailingBackend::ParseOperations(const std::string& list, std::set<CloudOperation>& out,
                                     std::string& error) {
  std::stringstream ss(list);
  std::string name;
  while (std::getline(ss, name, ',')) {
    if (name.empty()) continue;
    bool found = false;
    for (size_t i = 0; i < kOperationNames.size(); ++i) {
      if (kOperationNames[i] == name) {
        // The position in kOperationNames becomes the enum value, so the table and CloudOperation
        // must keep the same order, counted from 0.
        out.insert(static_cast<CloudOperation>(i));
        found = true;
      }
    }
    if (!found) {
      std::string known;
      for (auto n : kOperationNames) known += (known.empty() ? "" : ", ") + std::string(n);
      error = "--cloud-fail: unknown operation \"" + name + "\"; the operations are " + known;
      return false;
    }
  }
  return true;
}

FailingBackend::FailingBackend(std::unique_ptr<ICloudBackend> inner, std::set<CloudOperation> failing)
    : inner_(std::move(inner)), failing_(std::move(failing)) {}

// Uses Unavailable, the code EmbeddedBackend gives when its file cannot be opened, so callers take
// the path of a service out of reach.
CloudError FailingBackend::Forced(CloudOperation op) {
  return {CloudErrorCode::Unavailable, std::string(OperationName(op)) + " failed on purpose (--cloud-fail)"};
}

CloudResult<SessionState> FailingBackend::Initialize(const std::string& environment) {
  if (Fails(CloudOperation::Initialize))
    return CloudResult<SessionState>::Failure(Forced(CloudOperation::Initialize));
  auto r = inner_->Initialize(environment);
  // With sign-in set to fail, a restored session would let the caller skip signing in and never
  // meet the failure. An empty state is returned instead; the wrapped backend is still initialized
  // and keeps its own session.
  if (r.IsOk() && Fails(CloudOperation::SignIn)) return CloudResult<SessionState>::Success({});
  return r;
}

CloudResult<SessionState> FailingBackend::SignInAnonymously() {
  if (Fails(CloudOperation::SignIn))
    return CloudResult<SessionState>::Failure(Forced(CloudOperation::SignIn));
  return inner_->SignInAnonymously();
}

CloudResult<std::string> FailingBackend::GetPlayerName() {
  if (Fails(CloudOperation::NameGet))
    return CloudResult<std::string>::Failure(Forced(CloudOperation::NameGet));
  return inner_->GetPlayerName();
}

CloudResult<std::string> FailingBackend::UpdatePlayerName(const std::string& name) {
  if (Fails(CloudOperation::NameSet))
    return CloudResult<std::string>::Failure(Forced(CloudOperation::NameSet));
  return inner_->UpdatePlayerName(name);
}

CloudResult<LeaderboardEntry> FailingBackend::AddPlayerScore(const ScorePost& post) {
  if (Fails(CloudOperation::ScorePost))
    return CloudResult<LeaderboardEntry>::Failure(Forced(CloudOperation::ScorePost));
  return inner_->AddPlayerScore(post);
}

CloudResult<LeaderboardEntry> FailingBackend::GetPlayerScore(const std::string& leaderboardId) {
  if (Fails(CloudOperation::ScoreGet))
    return CloudResult<LeaderboardEntry>::Failure(Forced(CloudOperation::ScoreGet));
  return inner_->GetPlayerScore(leaderboardId);
}

CloudResult<LeaderboardScoresPage> FailingBackend::GetScoresByTier(const std::string& leaderboardId,
                                                                   const std::string& tier, int limit) {
  if (Fails(CloudOperation::PageGet))
    return CloudResult<LeaderboardScoresPage>::Failure(Forced(CloudOperation::PageGet));
  return inner_->GetScoresByTier(leaderboardId, tier, limit);
}

CloudResult<Done> FailingBackend::SetDataCollection(bool collecting) {
  // Starting and stopping are separate operations, so either can fail while the other still works.
  const CloudOperation op = collecting ? CloudOperation::CollectionStart : CloudOperation::CollectionStop;
  if (Fails(op)) return CloudResult<Done>::Failure(Forced(op));
  return inner_->SetDataCollection(collecting);
}

CloudResult<int> FailingBackend::RecordEvents(const std::vector<AnalyticsEvent>& events) {
  if (Fails(CloudOperation::Events)) return CloudResult<int>::Failure(Forced(CloudOperation::Events));
  return inner_->RecordEvents(events);
}

CloudResult<Done> FailingBackend::DeleteCollectedData() {
  if (Fails(CloudOperation::DataDelete))
    return CloudResult<Done>::Failure(Forced(CloudOperation::DataDelete));
  return inner_->DeleteCollectedData();
}

CloudResult<RemoteConfig> FailingBackend::FetchConfig(const nlohmann::json& userAttributes,
                                                      const nlohmann::json& appAttributes) {
  if (Fails(CloudOperation::ConfigFetch))
    return CloudResult<RemoteConfig>::Failure(Forced(CloudOperation::ConfigFetch));
  return inner_->FetchConfig(userAttributes, appAttributes);
}

}  // namespace cloud
