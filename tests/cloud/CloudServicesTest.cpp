/*
 * Checks that CloudServices runs backend calls in order on a worker thread and hands each answer
 * back to a coroutine on the thread that drives the frames. A RecordingBackend stands in for the
 * cloud: it notes the calls that reach it and can block the worker, so a test can queue work
 * behind a stuck call. Await steps frames until a task has its answer. Failures are injected by
 * wrapping the recorder in a FailingBackend, and the recorder's list then shows what got through.
 * The last test covers the parser of operation lists alone.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "cloud/CloudServices.h"
#include "cloud/DelayedBackend.h"
#include "cloud/FailingBackend.h"
#include "cloud/rules/PostRules.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Scheduler.h"

using namespace cloud;

namespace {

// Records what reached it and on which thread; can hold every call until released.
class RecordingBackend final : public ICloudBackend {
public:
  // Guards held, calls and thread, which the worker touches in Note while the test thread uses
  // Hold, Release and Calls.
  std::mutex mutex;
  std::condition_variable cv;
  bool held = false;
  std::vector<std::string> calls;
  std::thread::id thread;
  // Set before initialisation to make Initialize report a session kept from an earlier run, with
  // player id "old".
  bool signedInBefore = false;

  void Hold() {
    std::lock_guard l(mutex);
    held = true;
  }
  void Release() {
    {
      std::lock_guard l(mutex);
      held = false;
    }
    cv.notify_all();
  }
  std::vector<std::string> Calls() {
    std::lock_guard l(mutex);
    return calls;
  }
  // Blocks before recording, so a held call is missing from Calls until Release; thread keeps only
  // the latest caller.
  void Note(std::string what) {
    std::unique_lock l(mutex);
    cv.wait(l, [this] { return !held; });
    calls.push_back(std::move(what));
    thread = std::this_thread::get_id();
  }

  CloudResult<SessionState> Initialize(const std::string& env) override {
    Note("initialize " + env);
    return CloudResult<SessionState>::Success({signedInBefore, signedInBefore ? "old" : ""});
  }
  CloudResult<SessionState> SignInAnonymously() override {
    Note("sign-in");
    return CloudResult<SessionState>::Success({true, "p1"});
  }
  CloudResult<std::string> GetPlayerName() override {
    Note("name-get");
    return CloudResult<std::string>::Success("Ace");
  }
  CloudResult<std::string> UpdatePlayerName(const std::string& n) override {
    Note("name-set " + n);
    return CloudResult<std::string>::Success(n);
  }
  CloudResult<LeaderboardEntry> AddPlayerScore(const ScorePost& p) override {
    Note("score-post " + std::to_string(static_cast<int>(p.score)) +
         (PostRules::IsPostId(p.postId) ? " id" : " noid"));
    return CloudResult<LeaderboardEntry>::Success({"p1", "Ace", 0, p.score, "Tier1", ""});
  }
  CloudResult<LeaderboardEntry> GetPlayerScore(const std::string&) override {
    Note("score-get");
    return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::NotFound, "none");
  }
  CloudResult<LeaderboardScoresPage> GetScoresByTier(const std::string&, const std::string& tier,
                                                     int limit) override {
    Note("page-get " + tier + " " + std::to_string(limit));
    return CloudResult<LeaderboardScoresPage>::Success({});
  }
  CloudResult<Done> SetDataCollection(bool on) override {
    Note(on ? "collection-start" : "collection-stop");
    return CloudResult<Done>::Success({});
  }
  CloudResult<int> RecordEvents(const std::vector<AnalyticsEvent>& events) override {
    // One note per event, so the expected lists do not depend on how events are batched into
    // calls; an empty batch leaves no note.
    for (const auto& e : events) Note("event " + e.name);
    return CloudResult<int>::Success(static_cast<int>(events.size()));
  }
  CloudResult<Done> DeleteCollectedData() override {
    Note("data-delete");
    return CloudResult<Done>::Success({});
  }
  CloudResult<RemoteConfig> FetchConfig(const nlohmann::json&, const nlohmann::json&) override {
    Note("config-fetch");
    return CloudResult<RemoteConfig>::Success({{{"k", 1}}, RemoteConfig::Origin::Remote});
  }
  // Leaves no note, so reading the cached configuration does not show up in the call lists.
  RemoteConfig CachedConfig() override { return {{{"cached", true}}, RemoteConfig::Origin::Cached}; }
};

struct CloudServicesTest : ::testing::Test {
  engine::Runtime rt;
  RecordingBackend* backend = nullptr;
  std::unique_ptr<CloudServices> services;
  double realNow = 0;

  // backend stays a plain pointer to the recorder, whose ownership goes to services, directly or
  // through the FailingBackend; use it only while services lives.
  void Make(int timeoutMs = 5000, std::set<CloudOperation> failing = {}) {
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    std::unique_ptr<ICloudBackend> outer = std::move(b);
    if (!failing.empty()) outer = std::make_unique<FailingBackend>(std::move(outer), std::move(failing));
    services =
        std::make_unique<CloudServices>(std::move(outer), rt.GetTime(), CloudServices::Options{timeoutMs});
  }
  // Frames at a standing real-time clock until `done`, sleeping a little between them so the
  // worker gets on; the deadline never passes here.
  template <class Pred>
  bool FramesUntil(Pred done) {
    // At most 20000 rounds of at least 200 µs each, so about 4 s plus frame time: a lost answer
    // ends in a failed expectation instead of a hang.
    for (int i = 0; i < 20000 && !done(); ++i) {
      rt.Frame(1.0f / 60, realNow);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  template <class T>
  CloudResult<T> Await(engine::ValueTask<CloudResult<T>> task) {
    struct Box {
      std::optional<CloudResult<T>> value;
      std::thread::id thread;
    };
    auto box = std::make_shared<Box>();
    rt.GetScheduler().RunAppTask(Collect<T>(std::move(task), box.get()));
    EXPECT_TRUE(FramesUntil([&] { return box->value.has_value(); }));
    resumedOn = box->thread;
    // The task writes through a raw pointer, so keep holds the box past this call in case the wait
    // gives up before the answer comes.
    keep.push_back(box);
    return box->value ? *box->value : CloudResult<T>();
  }
  template <class T, class Box>
  static engine::Task Collect(engine::ValueTask<CloudResult<T>> task, Box* box) {
    auto r = co_await task;
    box->thread = std::this_thread::get_id();
    box->value = std::move(r);
  }
  std::thread::id resumedOn;
  std::vector<std::shared_ptr<void>> keep;
};

}  // namespace

TEST_F(CloudServicesTest, CallsRunOnTheWorkerInOrderAndResumeOnTheMainThread) {
  Make();
  EXPECT_FALSE(services->IsInitialized());
  auto init = Await(services->InitializeAsync("production"));
  ASSERT_TRUE(init.IsOk()) << init.Error().message;
  EXPECT_TRUE(services->IsInitialized());
  EXPECT_EQ(services->Environment(), "production");
  EXPECT_FALSE(services->IsSignedIn());
  // Initialising alone takes over the backend's cached configuration; the fetch below replaces it
  // with the remote one.
  EXPECT_EQ(services->AppConfig().origin, RemoteConfig::Origin::Cached);
  auto id = Await(services->SignInAnonymouslyAsync());
  ASSERT_TRUE(id.IsOk());
  EXPECT_EQ(id.Value(), "p1");
  EXPECT_TRUE(services->IsSignedIn());
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_NE(backend->thread, std::this_thread::get_id());
  EXPECT_EQ(Await(services->UpdatePlayerNameAsync("Nova")).Value(), "Nova");
  EXPECT_TRUE(Await(services->AddPlayerScoreAsync("Star_Leaderboards", 930)).IsOk());
  EXPECT_EQ(Await(services->GetPlayerScoreAsync("Star_Leaderboards")).Code(), CloudErrorCode::NotFound);
  EXPECT_TRUE(Await(services->GetScoresByTierAsync("Star_Leaderboards", "Tier3", 500)).IsOk());
  ASSERT_TRUE(Await(services->FetchConfigsAsync({}, {})).IsOk());
  EXPECT_EQ(services->AppConfig().config["k"], 1);
  // The note "930 id" shows that the services add a well-formed post id themselves, as the call
  // above passes only board and score.
  EXPECT_EQ(backend->Calls(), (std::vector<std::string>{"initialize production", "sign-in", "name-set Nova",
                                                        "score-post 930 id", "score-get",
                                                        "page-get Tier3 500", "config-fetch"}));
}

// The 500 ms limit runs on the runtime's clock, so the test moves realNow by hand; Await would
// hold it still and never reach the deadline.
TEST_F(CloudServicesTest, ACallWithNoAnswerByTheDeadlineEndsInTimeoutAndItsLateAnswerIsDropped) {
  Make(500);
  backend->Hold();
  auto box = std::make_shared<std::optional<CloudResult<std::string>>>();
  struct R {
    static engine::Task Run(engine::ValueTask<CloudResult<std::string>> t,
                            std::optional<CloudResult<std::string>>* out) {
      *out = co_await t;
    }
  };
  rt.GetScheduler().RunAppTask(R::Run(services->GetPlayerNameAsync(), box.get()));
  for (int i = 0; i < 29; ++i) rt.Frame(1.0f / 60, realNow += 1.0 / 60);
  EXPECT_FALSE(box->has_value());  // 0.48 s: still waiting
  // Now 32 frames of 1/60 s have run, 0.53 s in all and past the limit of 0.5 s.
  for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60, realNow += 1.0 / 60);
  ASSERT_TRUE(box->has_value());
  EXPECT_EQ((*box)->Code(), CloudErrorCode::Timeout);
  backend->Release();
  // The backend does answer later; the game has moved on and the next call works as usual.
  EXPECT_EQ(Await(services->GetPlayerNameAsync()).Value(), "Ace");
}

TEST_F(CloudServicesTest, EventsLeaveOnlyWhileCollectingAndStoppingDropsTheUnsent) {
  Make();
  ASSERT_TRUE(Await(services->InitializeAsync("production")).IsOk());
  ASSERT_TRUE(Await(services->SignInAnonymouslyAsync()).IsOk());
  // Not collecting yet, so this event is thrown away rather than kept for later: it is absent from
  // the list below.
  services->RecordEvent("before consent");
  services->StartDataCollection();
  EXPECT_TRUE(services->IsCollecting());
  services->RecordEvent("level_start", {{"level", 0}});
  ASSERT_TRUE(Await(services->GetPlayerNameAsync()).IsOk());  // a call behind it: the event went first
  backend->Hold();
  services->RequestDataDeletion();  // holds the worker, so what follows waits in its queue
  // Still in the queue when collection stops, so it must be dropped although it was recorded while
  // collecting.
  services->RecordEvent("queued, then stopped");
  services->StopDataCollection();
  services->RecordEvent("while stopped");
  services->StartDataCollection();
  services->RecordEvent("after restart");
  backend->Release();
  ASSERT_TRUE(Await(services->GetPlayerNameAsync()).IsOk());
  // Of the five events recorded only two arrive, while the stop and the restart are both passed on
  // in order behind the deletion.
  EXPECT_EQ(backend->Calls(),
            (std::vector<std::string>{"initialize production", "sign-in", "collection-start",
                                      "event level_start", "name-get", "data-delete", "collection-stop",
                                      "collection-start", "event after restart", "name-get"}));
}

TEST_F(CloudServicesTest, AFailingSignInAlsoHidesTheKeptSessionSoTheGameSignsInAndFails) {
  Make(5000, {CloudOperation::SignIn, CloudOperation::NameGet});
  // The recorder reports a kept session and the wrapper must hide it; otherwise a caller that
  // skips the sign-in for a kept session would never meet the failure.
  backend->signedInBefore = true;
  ASSERT_TRUE(Await(services->InitializeAsync("production")).IsOk());
  EXPECT_FALSE(services->IsSignedIn());
  auto r = Await(services->SignInAnonymouslyAsync());
  EXPECT_EQ(r.Code(), CloudErrorCode::Unavailable);
  EXPECT_NE(r.Error().message.find("--cloud-fail"), std::string::npos);
  EXPECT_EQ(Await(services->GetPlayerNameAsync()).Code(), CloudErrorCode::Unavailable);
  // Failing operations are answered by the wrapper and do not reach the recorder, so only the
  // initialisation is noted.
  EXPECT_EQ(backend->Calls(), (std::vector<std::string>{"initialize production"}));
}

TEST_F(CloudServicesTest, AFailedInitialisationLeavesTheServicesUninitialised) {
  Make(5000, {CloudOperation::Initialize});
  EXPECT_EQ(Await(services->InitializeAsync("production")).Code(), CloudErrorCode::Unavailable);
  EXPECT_FALSE(services->IsInitialized());
  // Default, although the recorder could offer a cached configuration: it is not taken over when
  // initialisation fails.
  EXPECT_EQ(services->AppConfig().origin, RemoteConfig::Origin::Default);
}

TEST(FailingBackendTest, OperationListsNameEveryOperationOnce) {
  std::set<CloudOperation> ops;
  std::string error;
  // The empty entry between the two commas is skipped, not reported.
  EXPECT_TRUE(FailingBackend::ParseOperations("sign-in,name-get,,config-fetch", ops, error));
  EXPECT_EQ(ops, (std::set<CloudOperation>{CloudOperation::SignIn, CloudOperation::NameGet,
                                           CloudOperation::ConfigFetch}));
  ops.clear();
  // One misspelt name fails the whole list; the message quotes it and also names valid operations
  // to choose from.
  EXPECT_FALSE(FailingBackend::ParseOperations("sign-in,signin", ops, error));
  EXPECT_NE(error.find("\"signin\""), std::string::npos);
  EXPECT_NE(error.find("name-get"), std::string::npos);
  // The names are indexed by the enum's value, so a new operation must take the same place in
  // both.
  for (size_t i = 0; i < kOperationNames.size(); ++i)
    EXPECT_EQ(OperationName(static_cast<CloudOperation>(i)), kOperationNames[i]);
}
