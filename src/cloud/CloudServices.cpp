/*
 * Runs backend calls on the worker thread and hands their answers back to the main thread as
 * tasks. A call with an answer goes through Post, which queues the job and starts its deadline,
 * and then Await, which polls a shared Pending until the answer or the deadline comes. The *Steps
 * coroutines add what must happen on the main thread afterwards: copying a successful answer into
 * the members the game reads. Analytics calls use PostQuietly instead, so their failures reach
 * only the log. Both kinds share one queue, so the order of calls is the order in which the
 * backend sees them.
 */
#include "cloud/CloudServices.h"

#include <chrono>
#include <exception>

#include "cloud/CloudWorker.h"
#include "cloud/rules/SecureRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

namespace cloud {

namespace {

// Whole seconds since the epoch of the system clock; the cast drops the fraction.
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Shared between a call's task (main thread) and its job (worker): the job writes the result and
// then sets `done`; the task reads the result only after seeing `done`.
template <class T>
struct CloudServices::Pending {
  // The flag that hands `result` over: until it reads true, the worker may still be writing there.
  std::atomic<bool> done{false};
  CloudResult<T> result;
  CloudOperation op = CloudOperation::Initialize;
  const engine::Time* clock = nullptr;
  double deadline = 0;  // on the engine's real-time clock
  int timeoutMs = 0;
};

namespace {

// The condition Await polls. It holds its own reference to the pending call, and an answer that is
// already there wins over a passed deadline.
template <class P>
struct AnsweredOrLate {
  std::shared_ptr<P> pending;
  bool operator()() const {
    return pending->done.load(std::memory_order_acquire) ||
           pending->clock->RealtimePrecise() >= pending->deadline;
  }
};

}  // namespace

CloudServices::CloudServices(std::unique_ptr<ICloudBackend> backend, const engine::Time& clock,
                             Options options)
    : backend_(std::move(backend)),
      clock_(clock),
      options_(options),
      worker_(std::make_unique<CloudWorker>(std::chrono::milliseconds(options.timeoutMs))),
      collectionGeneration_(std::make_shared<std::atomic<unsigned>>(0)) {}

// Joins the worker in the body, while every member still exists. Jobs that are still draining use
// the raw backend pointer, so the backend must outlive them.
CloudServices::~CloudServices() { worker_.reset(); }

template <class T>
std::shared_ptr<CloudServices::Pending<T>> CloudServices::Post(
    CloudOperation op, std::function<CloudResult<T>(ICloudBackend&)> work) {
  auto pending = std::make_shared<Pending<T>>();
  pending->op = op;
  pending->clock = &clock_;
  // Counted from the moment of posting, so time spent queued behind other jobs uses up the
  // allowance. With 5000 ms and a clock at 12.5 the deadline is 17.5; dividing by 1000.0 keeps
  // fractions, so 250 ms adds 0.25.
  pending->deadline = clock_.RealtimePrecise() + options_.timeoutMs / 1000.0;
  pending->timeoutMs = options_.timeoutMs;
  ICloudBackend* backend = backend_.get();
  // The job shares ownership of `pending`, so a task that gave up at its deadline leaves the
  // worker a valid place to write its late answer.
  worker_->Post([pending, backend, op, work = std::move(work)] {
    try {
      // An exception must not leave the job, as it would end the worker thread and with it the
      // program. A std::exception becomes a ServiceError answer, so the waiting task still gets a
      // result before its deadline.
      pending->result = work(*backend);
    } catch (const std::exception& e) {
      pending->result = CloudResult<T>::Failure(CloudErrorCode::ServiceError,
                                                std::string(OperationName(op)) + " failed: " + e.what());
    }
    // Has to come last: the release store pairs with the acquire loads in AnsweredOrLate and
    // Await, which makes the finished result visible to the main thread.
    pending->done.store(true, std::memory_order_release);
  });
  return pending;
}

// Takes the pointer by value so that the coroutine frame keeps the pending call alive across the
// suspension.
template <class T>
engine::ValueTask<CloudResult<T>> CloudServices::Await(std::shared_ptr<Pending<T>> pending) {
  // The awaiter is a named local: GCC 12 destroys some temporaries of a co_await expression twice,
  // which here would drop the pending call's last reference early.
  auto answeredOrLate = engine::WaitUntil(AnsweredOrLate<Pending<T>>{pending});
  co_await answeredOrLate;
  // Asks the flag again and not the clock, so an answer that arrives together with the deadline
  // still counts. When it is unset, `result` must not be touched, because the worker may be
  // writing it.
  if (!pending->done.load(std::memory_order_acquire)) {
    engine::Log::Debug("Cloud {}: no answer within {} ms", OperationName(pending->op), pending->timeoutMs);
    co_return CloudResult<T>::Failure(CloudErrorCode::Timeout,
                                      "no answer within " + std::to_string(pending->timeoutMs) + " ms");
  }
  if (!pending->result.IsOk())
    engine::Log::Debug("Cloud {} failed ({}): {}", OperationName(pending->op),
                       CloudErrorCodeName(pending->result.Code()),
                       engine::EscapeForLog(pending->result.Error().message));
  // Moving out is fine here: the job has finished with the result and this task is its one reader.
  co_return std::move(pending->result);
}

// Not a coroutine itself: the work is queued before the task is returned, whenever the caller gets
// round to awaiting it.
template <class T>
engine::ValueTask<CloudResult<T>> CloudServices::Call(CloudOperation op,
                                                      std::function<CloudResult<T>(ICloudBackend&)> work) {
  return Await<T>(Post<T>(op, std::move(work)));
}

// Fire and forget: there is no Pending, deadline or result. `work` has to look at the backend's
// answer itself, as the catch below sees only exceptions.
void CloudServices::PostQuietly(CloudOperation op, std::function<void(ICloudBackend&)> work) {
  ICloudBackend* backend = backend_.get();
  worker_->Post([backend, op, work = std::move(work)] {
    try {
      work(*backend);
    } catch (const std::exception& e) {
      engine::Log::Debug("Cloud {} failed: {}", OperationName(op), e.what());
    }
  });
}

engine::ValueTask<CloudResult<Done>> CloudServices::InitializeAsync(std::string environment) {
  // Both jobs are queued back to back from the main thread, so no other call can slip in between
  // them.
  auto session = Post<SessionState>(CloudOperation::Initialize,
                                    [environment](ICloudBackend& b) { return b.Initialize(environment); });
  // The cache is read on the worker right behind the initialisation, so it is this environment's.
  auto cached = Post<RemoteConfig>(CloudOperation::Initialize, [](ICloudBackend& b) {
    return CloudResult<RemoteConfig>::Success(b.CachedConfig());
  });
  return InitializeSteps(std::move(session), std::move(cached), std::move(environment));
}

engine::ValueTask<CloudResult<Done>> CloudServices::InitializeSteps(
    std::shared_ptr<Pending<SessionState>> session, std::shared_ptr<Pending<RemoteConfig>> cached,
    std::string environment) {
  auto sessionTask = Await<SessionState>(std::move(session));
  auto r = co_await sessionTask;
  // A failed or late initialisation returns before any member is written, so the earlier state
  // stays as it was; the cached configuration is then ignored.
  if (!r.IsOk()) co_return CloudResult<Done>::Failure(r.Error());
  auto cacheTask = Await<RemoteConfig>(std::move(cached));
  auto c = co_await cacheTask;
  // Written only after both waits, with no suspension in between, so main-thread code never sees a
  // half-updated state.
  initialized_ = true;
  environment_ = environment;
  signedIn_ = r.Value().signedIn;
  playerId_ = r.Value().signedIn ? r.Value().playerId : std::string();
  // A cache that could not be read does not fail the initialisation; the previous configuration
  // simply stays.
  if (c.IsOk()) config_ = c.Value();
  co_return CloudResult<Done>::Success({});
}

engine::ValueTask<CloudResult<std::string>> CloudServices::SignInAnonymouslyAsync() {
  return SignInSteps(
      Post<SessionState>(CloudOperation::SignIn, [](ICloudBackend& b) { return b.SignInAnonymously(); }));
}

engine::ValueTask<CloudResult<std::string>> CloudServices::SignInSteps(
    std::shared_ptr<Pending<SessionState>> session) {
  auto sessionTask = Await<SessionState>(std::move(session));
  auto r = co_await sessionTask;
  // On failure or timeout the current player is kept. The same holds if the backend signs in after
  // the deadline: that answer is not copied here.
  if (!r.IsOk()) co_return CloudResult<std::string>::Failure(r.Error());
  signedIn_ = r.Value().signedIn;
  playerId_ = r.Value().playerId;
  co_return CloudResult<std::string>::Success(playerId_);
}

engine::ValueTask<CloudResult<std::string>> CloudServices::GetPlayerNameAsync() {
  return Call<std::string>(CloudOperation::NameGet, [](ICloudBackend& b) { return b.GetPlayerName(); });
}

engine::ValueTask<CloudResult<std::string>> CloudServices::UpdatePlayerNameAsync(std::string name) {
  return Call<std::string>(CloudOperation::NameSet,
                           [name = std::move(name)](ICloudBackend& b) { return b.UpdatePlayerName(name); });
}

engine::ValueTask<CloudResult<LeaderboardEntry>> CloudServices::AddPlayerScoreAsync(std::string leaderboardId,
                                                                                    double score) {
  // The random text and the time are made once, when the call is made, so a wait in the worker's
  // queue does not change them.
  ScorePost post{std::move(leaderboardId), score, SecureRandom::Hex(16), UnixNow()};
  return Call<LeaderboardEntry>(CloudOperation::ScorePost, [post = std::move(post)](ICloudBackend& b) {
    return b.AddPlayerScore(post);
  });
}

engine::ValueTask<CloudResult<LeaderboardEntry>> CloudServices::GetPlayerScoreAsync(
    std::string leaderboardId) {
  return Call<LeaderboardEntry>(CloudOperation::ScoreGet, [id = std::move(leaderboardId)](ICloudBackend& b) {
    return b.GetPlayerScore(id);
  });
}

engine::ValueTask<CloudResult<LeaderboardScoresPage>> CloudServices::GetScoresByTierAsync(
    std::string leaderboardId, std::string tier, int limit) {
  return Call<LeaderboardScoresPage>(
      CloudOperation::PageGet, [id = std::move(leaderboardId), tier = std::move(tier),
                                limit](ICloudBackend& b) { return b.GetScoresByTier(id, tier, limit); });
}

// Sets the flag at once, so events recorded right after this call are accepted; their jobs queue
// behind the one that switches the backend on.
void CloudServices::StartDataCollection() {
  collecting_ = true;
  collectionGeneration_->fetch_add(1);
  PostQuietly(CloudOperation::CollectionStart, [](ICloudBackend& b) {
    auto r = b.SetDataCollection(true);
    if (!r.IsOk())
      engine::Log::Debug("Cloud collection-start failed: {}", engine::EscapeForLog(r.Error().message));
  });
}

void CloudServices::StopDataCollection() {
  collecting_ = false;
  // Takes effect immediately, ahead of the queued stop job. An event recorded in generation 1 is
  // dropped after a stop (2), and also after a stop and a restart (3), because only an equal
  // number passes.
  collectionGeneration_->fetch_add(1);  // events still queued now belong to a finished generation
  PostQuietly(CloudOperation::CollectionStop, [](ICloudBackend& b) {
    auto r = b.SetDataCollection(false);
    if (!r.IsOk())
      engine::Log::Debug("Cloud collection-stop failed: {}", engine::EscapeForLog(r.Error().message));
  });
}

// Leaves the collecting flag and the generation alone. Events queued earlier are sent before the
// deletion, and while collection stays on, later ones are sent after it.
void CloudServices::RequestDataDeletion() {
  PostQuietly(CloudOperation::DataDelete, [](ICloudBackend& b) {
    auto r = b.DeleteCollectedData();
    if (!r.IsOk())
      engine::Log::Debug("Cloud data-delete failed: {}", engine::EscapeForLog(r.Error().message));
  });
}

void CloudServices::RecordEvent(std::string eventName) { RecordEvent(std::move(eventName), {}); }

void CloudServices::RecordEvent(std::string eventName, AnalyticsParameters parameters) {
  if (!collecting_) return;  // never leaves the device without consent
  const unsigned generation = collectionGeneration_->load();
  // The job gets a shared reference to the counter, so it can compare generations on the worker
  // without touching this object's members.
  auto current = collectionGeneration_;
  AnalyticsEvent event{std::move(eventName), std::move(parameters)};
  PostQuietly(CloudOperation::Events, [current, generation, event = std::move(event)](ICloudBackend& b) {
    // Compared when the job runs, not when it was posted; an event already past this check is sent
    // even if collection stops meanwhile.
    if (current->load() != generation) return;  // collection stopped since: discarded unsent
    auto r = b.RecordEvents({event});
    if (!r.IsOk()) engine::Log::Debug("Cloud events failed: {}", engine::EscapeForLog(r.Error().message));
  });
}

engine::ValueTask<CloudResult<RemoteConfig>> CloudServices::FetchConfigsAsync(nlohmann::json userAttributes,
                                                                              nlohmann::json appAttributes) {
  return FetchSteps(Post<RemoteConfig>(CloudOperation::ConfigFetch,
                                       [user = std::move(userAttributes), app = std::move(appAttributes)](
                                           ICloudBackend& b) { return b.FetchConfig(user, app); }));
}

engine::ValueTask<CloudResult<RemoteConfig>> CloudServices::FetchSteps(
    std::shared_ptr<Pending<RemoteConfig>> fetch) {
  auto fetchTask = Await<RemoteConfig>(std::move(fetch));
  auto r = co_await fetchTask;
  // Replaced only by a successful fetch, so after a failure or timeout AppConfig keeps returning
  // the last good configuration.
  if (r.IsOk()) config_ = r.Value();
  co_return r;
}

}  // namespace cloud
