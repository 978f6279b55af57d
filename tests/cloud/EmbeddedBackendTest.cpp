/*
 * Runs EmbeddedBackend against a database file in a temporary folder, with the shipped rules and a
 * clock that stands still. Open gives an initialised backend and SignedIn one with a new player;
 * calling them again on the same file plays a later run or a second player, and naming another
 * environment shows what is kept apart. Checks go through the backend's own answers and through
 * the text of Dump, which shows what was stored. Backends built without Open cover the state
 * before initialisation and a file that is no database.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "cloud/CloudTestKit.h"
#include "cloud/EmbeddedBackend.h"
#include "cloud/rules/SecureRandom.h"

using namespace cloud;

namespace {

// A clock that stands still lets a test place sent_at exactly outside the accepted window and
// gives posts the same time by default.
int64_t FixedNow() { return 1'800'000'000; }

// Each call draws a new post id, so two posts count as different ones unless a test reuses an id
// on purpose.
ScorePost Post(double score, int64_t sentAt = FixedNow()) {
  return {"Star_Leaderboards", score, SecureRandom::Hex(16), sentAt};
}

struct EmbeddedBackendTest : ::testing::Test {
  cloudtest::TempFolder dir;
  std::filesystem::path file = dir.Path() / "cloud.db";

  std::unique_ptr<EmbeddedBackend> Open(const std::string& environment = "production") {
    auto b = std::make_unique<EmbeddedBackend>(file, cloudtest::ShippedRules(),
                                               nlohmann::json{{"config_version", 1}});
    b->SetClockForTesting(&FixedNow);
    auto r = b->Initialize(environment);
    EXPECT_TRUE(r.IsOk()) << r.Error().message;
    return b;
  }
  // Makes a new player even when the file already keeps a session, so two calls give two players
  // in one database.
  std::unique_ptr<EmbeddedBackend> SignedIn(const std::string& environment = "production") {
    auto b = Open(environment);
    EXPECT_TRUE(b->SignInAnonymously().IsOk());
    return b;
  }
  std::string Dump() {
    std::ostringstream out, err;
    EXPECT_EQ(EmbeddedBackend::Dump(file, out, err), 0) << err.str();
    return out.str();
  }
  std::vector<std::string> DumpLines(const std::string& table) {
    std::vector<std::string> lines;
    std::istringstream in(Dump());
    // Searching from position 0 makes rfind a prefix test; the tab keeps a table from matching a
    // longer name that begins alike.
    for (std::string line; std::getline(in, line);)
      if (line.rfind(table + "\t", 0) == 0) lines.push_back(line);
    return lines;
  }
};

}  // namespace

TEST_F(EmbeddedBackendTest, TheSignInIsKeptBetweenRunsPerEnvironment) {
  std::string id;
  {
    auto b = Open();
    // Open has already initialised this backend; the second call is there to read the session
    // state.
    EXPECT_FALSE(b->Initialize("production").Value().signedIn);
    auto s = b->SignInAnonymously();
    ASSERT_TRUE(s.IsOk());
    id = s.Value().playerId;
    EXPECT_EQ(id.size(), 24u);
  }
  auto again = Open();
  auto state = again->Initialize("production");
  EXPECT_TRUE(state.Value().signedIn);
  EXPECT_EQ(state.Value().playerId, id);
  auto dev = Open("development");
  EXPECT_FALSE(dev->Initialize("development").Value().signedIn);
}

TEST_F(EmbeddedBackendTest, CallsBeforeInitialisationOrSignInFailWithTheirReason) {
  // Built directly because Open would initialise it, and the first two checks need the state
  // before that.
  EmbeddedBackend b(file, cloudtest::ShippedRules(), {});
  EXPECT_EQ(b.GetPlayerName().Code(), CloudErrorCode::NotInitialized);
  EXPECT_EQ(b.SignInAnonymously().Code(), CloudErrorCode::NotInitialized);
  ASSERT_TRUE(b.Initialize("production").IsOk());
  EXPECT_EQ(b.GetPlayerName().Code(), CloudErrorCode::NotSignedIn);
  EXPECT_EQ(b.AddPlayerScore(Post(10)).Code(), CloudErrorCode::NotSignedIn);
  EXPECT_EQ(b.RecordEvents({{"x", {}}}).Code(), CloudErrorCode::NotSignedIn);
}

TEST_F(EmbeddedBackendTest, ANewPlayerHasAValidGeneratedNameAndBadNamesAreRefusedLeavingItAsItWas) {
  auto b = SignedIn();
  const std::string first = b->GetPlayerName().Value();
  EXPECT_TRUE(cloudtest::ShippedRules().names.Check(first).empty()) << first;
  // Two letters, 21 characters, markup, a control character, broken UTF-8 (0xC3 needs a
  // continuation byte after it and "(" is none), a leading space and a double space.
  const std::string bad[] = {"ab",   std::string(21, 'x'), "<b>Ace</b>", "Ace\x01", "Ace\xC3(", " Ace",
                             "A  ce"};
  for (const auto& name : bad) {
    auto r = b->UpdatePlayerName(name);
    EXPECT_EQ(r.Code(), CloudErrorCode::InvalidArgument) << name;
    EXPECT_EQ(b->GetPlayerName().Value(), first);
  }
  auto ok = b->UpdatePlayerName("Nova Ace");
  ASSERT_TRUE(ok.IsOk());
  EXPECT_EQ(ok.Value(), "Nova Ace");
}

TEST_F(EmbeddedBackendTest, BadScoresAndPostsAreRefusedAndStoreNothing) {
  auto b = SignedIn();
  ScorePost replay = Post(100);
  ASSERT_TRUE(b->AddPlayerScore(replay).IsOk());
  ScorePost wrongBoard = Post(200);
  wrongBoard.leaderboardId = "Other";
  ScorePost badId = Post(200);
  badId.postId = "'; DROP TABLE scores; --";
  // Same post id as the accepted post but a better score: if the replay got through, the best
  // score below would be 200, not 100.
  replay.score = 200;
  struct Case {
    const char* what;
    ScorePost post;
    CloudErrorCode code;
  } cases[] = {
      {"-1", Post(-1), CloudErrorCode::InvalidArgument},
      {"max_score + 1", Post(3601), CloudErrorCode::InvalidArgument},
      {"12.5", Post(12.5), CloudErrorCode::InvalidArgument},
      {"NaN", Post(std::nan("")), CloudErrorCode::InvalidArgument},
      {"infinity", Post(std::numeric_limits<double>::infinity()), CloudErrorCode::InvalidArgument},
      {"stale sent_at", Post(200, FixedNow() - 301), CloudErrorCode::InvalidArgument},
      {"future sent_at", Post(200, FixedNow() + 301), CloudErrorCode::InvalidArgument},
      {"replayed post_id", replay, CloudErrorCode::Conflict},
      {"bad post_id", badId, CloudErrorCode::InvalidArgument},
      {"unknown leaderboard", wrongBoard, CloudErrorCode::NotFound},
  };
  // 3601 is too high by one, as the tier test below posts 3600 with success; sent_at is tried 301
  // s to either side of the fixed clock.
  for (const auto& c : cases) EXPECT_EQ(b->AddPlayerScore(c.post).Code(), c.code) << c.what;
  EXPECT_EQ(b->GetPlayerScore("Star_Leaderboards").Value().score, 100);
  EXPECT_EQ(DumpLines("scores").size(), 1u);
}

TEST_F(EmbeddedBackendTest, TheBestScoreStandsAndTiesGoToTheEarlierPost) {
  auto alice = SignedIn();
  ASSERT_TRUE(alice->AddPlayerScore(Post(930)).IsOk());
  auto lower = alice->AddPlayerScore(Post(500));
  ASSERT_TRUE(lower.IsOk());
  EXPECT_EQ(lower.Value().score, 930);
  const std::string aliceId = lower.Value().playerId;
  auto bob = SignedIn();  // a second player in the same environment
  // Both players' posts carry the same score and, with the fixed clock, the same time, so the tie
  // has to be settled by the order of posting.
  ASSERT_TRUE(bob->AddPlayerScore(Post(930)).IsOk());
  ASSERT_TRUE(alice->AddPlayerScore(Post(930)).IsOk());  // the same score again: her first post stands
  auto page = bob->GetScoresByTier("Star_Leaderboards", "Tier1", 500);
  ASSERT_TRUE(page.IsOk());
  ASSERT_EQ(page.Value().results.size(), 2u);
  EXPECT_EQ(page.Value().results[0].playerId, aliceId);
  // Ranks count from 0, so second place is 1.
  EXPECT_EQ(page.Value().results[1].rank, 1);
  EXPECT_EQ(alice->GetPlayerScore("Star_Leaderboards").Value().rank, 0);
  EXPECT_EQ(bob->GetPlayerScore("Star_Leaderboards").Value().rank, 1);
  // Bob outscores her: he moves up.
  ASSERT_TRUE(bob->AddPlayerScore(Post(931)).IsOk());
  EXPECT_EQ(bob->GetPlayerScore("Star_Leaderboards").Value().rank, 0);
}

TEST_F(EmbeddedBackendTest, PagesHoldOneTierBestFirstWithinTheLimit) {
  // One player per score, as only a player's best is kept. The values sit on the tier edges: 999
  // and 1000 split Tier1 from Tier2, 2499 and 2500 split Tier2 from Tier3.
  const double scores[] = {50, 999, 1000, 2499, 2500, 3600};
  for (double s : scores) {
    auto p = SignedIn();
    ASSERT_TRUE(p->AddPlayerScore(Post(s)).IsOk());
  }
  auto b = SignedIn();
  struct Case {
    const char* tier;
    std::vector<double> expected;
  } cases[] = {{"Tier1", {999, 50}}, {"Tier2", {2499, 1000}}, {"Tier3", {3600, 2500}}};
  for (const auto& c : cases) {
    auto page = b->GetScoresByTier("Star_Leaderboards", c.tier, 500);
    ASSERT_TRUE(page.IsOk()) << c.tier;
    std::vector<double> got;
    for (const auto& e : page.Value().results) {
      got.push_back(e.score);
      EXPECT_EQ(e.tier, c.tier);
    }
    EXPECT_EQ(got, c.expected) << c.tier;
  }
  EXPECT_EQ(b->GetScoresByTier("Star_Leaderboards", "Tier1", 1).Value().results.size(), 1u);
  // 0 and 501 lie just outside the limits accepted above, 1 and 500; an unknown tier is NotFound,
  // not an empty page.
  EXPECT_EQ(b->GetScoresByTier("Star_Leaderboards", "Tier1", 0).Code(), CloudErrorCode::InvalidArgument);
  EXPECT_EQ(b->GetScoresByTier("Star_Leaderboards", "Tier1", 501).Code(), CloudErrorCode::InvalidArgument);
  EXPECT_EQ(b->GetScoresByTier("Star_Leaderboards", "Tier9", 10).Code(), CloudErrorCode::NotFound);
  // This player signed in but has posted no score.
  EXPECT_EQ(b->GetPlayerScore("Star_Leaderboards").Code(), CloudErrorCode::NotFound);
}

TEST_F(EmbeddedBackendTest, EventsAreStoredOnlyWhileCollectingAndVerbatim) {
  auto b = SignedIn();
  // The returned number counts stored events: a call while not collecting succeeds but stores 0.
  EXPECT_EQ(b->RecordEvents({{"before", {}}}).Value(), 0);
  ASSERT_TRUE(b->SetDataCollection(true).IsOk());
  // Must come back from the dump unchanged. If the text were pasted into a statement, its quote
  // would end the string early.
  const std::string sql = "x'); DELETE FROM events; --";
  EXPECT_EQ(
      b->RecordEvents({{"level_start", {{"level", 0}}}, {"onboarding", {{"onboarding_step", sql}}}}).Value(),
      2);
  ASSERT_TRUE(b->SetDataCollection(false).IsOk());
  EXPECT_EQ(b->RecordEvents({{"after", {}}}).Value(), 0);
  auto lines = DumpLines("events");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\tlevel_start\t{\"level\":0}"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(sql), std::string::npos) << lines[1];
}

TEST_F(EmbeddedBackendTest, DeletingRemovesOnlyThePlayersOwnEventsAndKeepsCollection) {
  auto other = SignedIn();
  ASSERT_TRUE(other->SetDataCollection(true).IsOk());
  ASSERT_TRUE(other->RecordEvents({{"theirs", {}}}).IsOk());
  auto me = SignedIn();
  ASSERT_TRUE(me->SetDataCollection(true).IsOk());
  ASSERT_TRUE(me->RecordEvents({{"mine", {}}}).IsOk());
  ASSERT_TRUE(me->AddPlayerScore(Post(300)).IsOk());
  ASSERT_TRUE(me->DeleteCollectedData().IsOk());
  auto events = DumpLines("events");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("theirs"), std::string::npos);
  // Deletion covers events only: the score stays, and the next event is stored without switching
  // collection on again.
  EXPECT_EQ(DumpLines("scores").size(), 1u);
  EXPECT_EQ(me->RecordEvents({{"again", {}}}).Value(), 1);
}

TEST_F(EmbeddedBackendTest, TheFetchedConfigurationIsCachedPerEnvironment) {
  auto b = SignedIn();
  // Nothing has been fetched yet, so the origin is Default; after the fetch a newly opened backend
  // reports Cached, but not in the other environment.
  EXPECT_EQ(b->CachedConfig().origin, RemoteConfig::Origin::Default);
  auto f = b->FetchConfig({}, {});
  ASSERT_TRUE(f.IsOk());
  EXPECT_EQ(f.Value().config["config_version"], 1);
  auto again = Open();
  EXPECT_EQ(again->CachedConfig().origin, RemoteConfig::Origin::Cached);
  EXPECT_EQ(again->CachedConfig().config["config_version"], 1);
  EXPECT_EQ(Open("development")->CachedConfig().origin, RemoteConfig::Origin::Default);
}

TEST_F(EmbeddedBackendTest, TheDumpListsEveryTableSortedAndTabSeparated) {
  auto b = SignedIn();
  const std::string id = b->Initialize("production").Value().playerId;
  // The first player's row stays while the session row is replaced, which gives two players and
  // one session in the list below.
  ASSERT_TRUE(b->SignInAnonymously().IsOk());  // a second player becomes the session
  ASSERT_TRUE(b->AddPlayerScore(Post(300)).IsOk());
  ASSERT_TRUE(b->SetDataCollection(true).IsOk());
  ASSERT_TRUE(b->RecordEvents({{"splash", {}}, {"level_start", {{"level", 0}}}}).IsOk());
  ASSERT_TRUE(b->FetchConfig({}, {}).IsOk());
  const std::string dump = Dump();
  std::istringstream in(dump);
  std::vector<std::string> tables;
  for (std::string line; std::getline(in, line);) tables.push_back(line.substr(0, line.find('\t')));
  EXPECT_EQ(tables, (std::vector<std::string>{"players", "players", "sessions", "scores", "events", "events",
                                              "config"}))
      << dump;
  auto players = DumpLines("players");
  EXPECT_LT(players[0].substr(19), players[1].substr(19));  // sorted by id after "players\tproduction\t"
  auto events = DumpLines("events");
  // Events keep the order they were recorded in; sorting by name would put level_start first.
  EXPECT_NE(events[0].find("\tsplash\t{}"), std::string::npos) << events[0];
  EXPECT_NE(DumpLines("scores")[0].find("\t300"), std::string::npos) << DumpLines("scores")[0];
  EXPECT_EQ(DumpLines("config")[0], "config\tproduction\t{\"config_version\":1}");
  (void)id;
}

TEST_F(EmbeddedBackendTest, AFileThatIsNoDatabaseIsReportedAndLeftAsItIs) {
  {
    std::ofstream out(file);
    out << "this is not a database, but it is somebody's file";
  }
  // The size is compared afterwards to show that the failed open neither emptied nor extended the
  // file.
  const auto size = std::filesystem::file_size(file);
  EmbeddedBackend b(file, cloudtest::ShippedRules(), {});
  auto r = b.Initialize("production");
  EXPECT_EQ(r.Code(), CloudErrorCode::Unavailable);
  EXPECT_NE(r.Error().message.find(file.string()), std::string::npos) << r.Error().message;
  EXPECT_EQ(std::filesystem::file_size(file), size);
  std::ostringstream out, err;
  // Dump reports failure by a non-zero return and names the missing file in err; success is 0, as
  // the fixture's Dump expects.
  EXPECT_NE(EmbeddedBackend::Dump(dir.Path() / "missing.db", out, err), 0);
  EXPECT_NE(err.str().find("missing.db"), std::string::npos);
}
