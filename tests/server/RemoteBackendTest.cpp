// The game's side of the server: CloudServices over RemoteBackend, against the test world's
// servers, and against a server that accepts connections and never answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pqxx/pqxx>
#include <thread>

#include "ServerWorld.h"
#include "cloud/CloudServices.h"
#include "cloud/RemoteBackend.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Scheduler.h"

using namespace cloud;
using servertest::TheWorld;

namespace {

// A folder for one test's session file.
struct Folder {
  std::filesystem::path path;
  Folder() {
    // mkdtemp overwrites the XXXXXX in the buffer it is given, so the template has to be a mutable
    // string; path is set only once the folder exists.
    std::string p = (std::filesystem::temp_directory_path() / "nf-remote-XXXXXX").string();
    if (!mkdtemp(p.data())) throw std::runtime_error("mkdtemp failed");
    path = p;
  }
  ~Folder() {
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the test binary.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Listens on loopback and accepts, but never reads or answers.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from the initialiser, so the system picks a free one and getsockname
    // reads it back into the same struct.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // No accept call is needed: the kernel completes handshakes for the listen queue by itself, so
    // a client connects and then waits for an answer that never comes.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("cannot listen");
    port = ntohs(a.sin_port);
  }
  ~SilentServer() { close(fd); }
};

class RemoteBackendTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(TheWorld() && TheWorld()->error.empty())
        << (TheWorld() ? TheWorld()->error : "no test world");
  }
  // Instances made in one test share one session file, so a later one finds what an earlier one
  // saved. The same timeout goes to the backend and to the services above it.
  std::unique_ptr<CloudServices> Services(const std::string& url, int timeoutMs = 5000) {
    return std::make_unique<CloudServices>(
        std::make_unique<RemoteBackend>(url, folder.path / RemoteBackend::kSessionFile, timeoutMs),
        rt.GetTime(), CloudServices::Options{timeoutMs});
  }
  // Runs frames until the task has stored its result. 20000 rounds of at least 0.5 ms give 10 s or
  // more of wall time, above the default timeout of 5000 ms; after that a default-constructed
  // result comes back.
  template <class T>
  CloudResult<T> Await(engine::ValueTask<CloudResult<T>> task) {
    auto box = std::make_shared<std::optional<CloudResult<T>>>();
    rt.GetScheduler().RunAppTask(Collect<T>(std::move(task), box.get()));
    for (int i = 0; i < 20000 && !box->has_value(); ++i) {
      rt.Frame(1.0f / 60, realNow);  // the clock stands: only the answer ends the wait
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Collect holds only a raw pointer to the box, so a task that outlasts the loop could still
    // write to it; keeping the box here prevents a write to freed memory.
    keep.push_back(box);
    return box->has_value() ? **box : CloudResult<T>();
  }
  // Static, with its arguments by value: they move into the coroutine frame and stay valid across
  // the suspension, whatever the caller does.
  template <class T>
  static engine::Task Collect(engine::ValueTask<CloudResult<T>> task, std::optional<CloudResult<T>>* out) {
    auto r = co_await task;
    *out = std::move(r);
  }

  Folder folder;
  engine::Runtime rt;
  double realNow = 0;
  // shared_ptr<void> remembers the real deleter, so boxes of different result types can share one
  // list.
  std::vector<std::shared_ptr<void>> keep;
};

}  // namespace

TEST_F(RemoteBackendTest, TheGamesCallsReachTheServerAndTheSessionIsKeptBetweenRuns) {
  std::string playerId;
  {
    auto s = Services(TheWorld()->a->BaseUrl());
    ASSERT_TRUE(Await(s->InitializeAsync("production")).IsOk());
    EXPECT_FALSE(s->IsSignedIn());
    auto id = Await(s->SignInAnonymouslyAsync());
    ASSERT_TRUE(id.IsOk()) << id.Error().message;
    playerId = id.Value();
    EXPECT_EQ(Await(s->UpdatePlayerNameAsync("Remote Ace")).Value(), "Remote Ace");
    EXPECT_EQ(Await(s->UpdatePlayerNameAsync("<b>x</b>")).Code(), CloudErrorCode::InvalidArgument);
    EXPECT_EQ(Await(s->GetPlayerScoreAsync("Star_Leaderboards")).Code(), CloudErrorCode::NotFound);
    auto posted = Await(s->AddPlayerScoreAsync("Star_Leaderboards", 300));
    ASSERT_TRUE(posted.IsOk()) << posted.Error().message;
    // 300 lies below the 1000 at which Tier2 starts.
    EXPECT_EQ(posted.Value().tier, "Tier1");
    EXPECT_EQ(Await(s->AddPlayerScoreAsync("Star_Leaderboards", 12.5)).Code(),
              CloudErrorCode::InvalidArgument);
    auto page = Await(s->GetScoresByTierAsync("Star_Leaderboards", "Tier1", 500));
    ASSERT_TRUE(page.IsOk()) << page.Error().message;
    bool found = false;
    for (const auto& e : page.Value().results)
      found = found || (e.playerId == playerId && e.playerName == "Remote Ace");
    EXPECT_TRUE(found);
    // 500 is the largest page accepted, so 501 is the first limit refused.
    EXPECT_EQ(Await(s->GetScoresByTierAsync("Star_Leaderboards", "Tier1", 501)).Code(),
              CloudErrorCode::InvalidArgument);
    // Recorded before collection starts, so it must not appear among the rows read below.
    s->RecordEvent("before consent");
    s->StartDataCollection();
    s->RecordEvent("level_start", {{"level", 0}});
    ASSERT_TRUE(Await(s->FetchConfigsAsync({}, {})).IsOk());  // behind the events on the worker
    EXPECT_EQ(s->AppConfig().config["config_version"], 7);
  }
  struct stat st {};
  ASSERT_EQ(stat((folder.path / RemoteBackend::kSessionFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  pqxx::connection c(TheWorld()->cluster->Url());
  pqxx::work w(c);
  // The ->> operator yields text, which is why the number 0 is compared as "0" further down.
  c.prepare("events", "SELECT name, parameters->>'level' FROM events WHERE player_id = $1 ORDER BY seq");
  auto rows = w.exec_prepared("events", playerId);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].as<std::string>(), "level_start");
  EXPECT_EQ(rows[0][1].as<std::string>(), "0");

  // The next run, on the other server: the same player, the cached configuration until a fetch.
  auto again = Services(TheWorld()->b->BaseUrl());
  ASSERT_TRUE(Await(again->InitializeAsync("production")).IsOk());
  EXPECT_FALSE(again->IsSignedIn());  // sessions are per server address
  // Back at the first address, the session saved by the first run applies again, although another
  // server was used in between.
  auto same = Services(TheWorld()->a->BaseUrl());
  ASSERT_TRUE(Await(same->InitializeAsync("production")).IsOk());
  EXPECT_TRUE(same->IsSignedIn());
  EXPECT_EQ(same->PlayerId(), playerId);
  EXPECT_EQ(same->AppConfig().origin, RemoteConfig::Origin::Cached);
  EXPECT_EQ(Await(same->GetPlayerNameAsync()).Value(), "Remote Ace");
  EXPECT_EQ(Await(same->GetPlayerScoreAsync("Star_Leaderboards")).Value().score, 300);
}

TEST_F(RemoteBackendTest, ASilentServerTimesOutOnTheRealTimeClockAndTheGamePlaysOffline) {
  SilentServer silent;
  auto s = Services("http://127.0.0.1:" + std::to_string(silent.port), 500);
  // Await would hold the clock still, so this test drives Collect and the frames itself.
  auto box = std::make_shared<std::optional<CloudResult<Done>>>();
  rt.GetScheduler().RunAppTask(Collect<Done>(s->InitializeAsync("production"), box.get()));
  int frames = 0;
  // Without a sleep the frames take little wall time, so a timeout within the frame limit has to
  // come from the clock passed to Frame.
  while (!box->has_value() && frames < 100) {
    rt.Frame(1.0f / 60, realNow += 1.0 / 60);  // a headless run's clock: one fixed step per frame
    frames++;
  }
  ASSERT_TRUE(box->has_value());
  EXPECT_EQ((*box)->Code(), CloudErrorCode::Timeout);
  // 500 ms at 1/60 s per frame is 30 frames. Summing 1/60 is inexact and may land just short of
  // 0.5, so one more frame is allowed.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
  EXPECT_FALSE(s->IsInitialized());
}

TEST_F(RemoteBackendTest, NoServerAtTheAddressIsUnavailable) {
  // Nothing listens on this port, so the connection is refused at once and the result is
  // Unavailable, not Timeout.
  const int port = pgtest::FreePort();
  auto s = Services("http://127.0.0.1:" + std::to_string(port), 2000);
  auto r = Await(s->InitializeAsync("production"));
  EXPECT_EQ(r.Code(), CloudErrorCode::Unavailable) << r.Error().message;
}
