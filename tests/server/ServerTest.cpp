// The cloud server against a real PostgreSQL: one throwaway cluster for the whole run, migrated
// once, two servers over it (as behind a load balancer). If PostgreSQL cannot start, every test
// fails with the step and its output.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include "PgCluster.h"
#include "ServerWorld.h"
#include "cloud/rules/SecureRandom.h"
#include "server/ApiServer.h"

using nlohmann::json;
using servertest::TestConfig;
using servertest::TheWorld;

namespace {

// Whole seconds since the Unix epoch, the unit of sent_at; divided by 60 it numbers the minute for
// the rate limit test.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct Player {
  std::string id, token, name;
};

// The helpers are static and open a new connection per call, so they carry no state from one
// request to the next. What a test sees through the second server must therefore have come through
// the database.
class ServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can use the
    // world without checking it. The message tells a world that was never made from one whose
    // construction failed.
    ASSERT_TRUE(TheWorld() && TheWorld()->error.empty())
        << (TheWorld() ? TheWorld()->error : "no test world");
  }
  static httplib::Client Client(bool second = false) {
    httplib::Client c("127.0.0.1", second ? TheWorld()->b->Port() : TheWorld()->a->Port());
    c.set_read_timeout(10, 0);
    return c;
  }
  static httplib::Headers Auth(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
  // Uses EXPECT because ASSERT works only in functions returning void. Without an answer the
  // failure is recorded and an empty Player comes back.
  static Player SignIn(bool second = false) {
    auto c = Client(second);
    auto r = c.Post("/v1/players", "{}", "application/json");
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    if (!r) return {};
    auto j = json::parse(r->body);
    return {j["player_id"], j["token"], j["name"]};
  }
  // Each call draws a new post_id, so two bodies are two separate posts; sending one body twice
  // makes a replay. The score is a double, so 500 goes out as 500.0 and must still count as a
  // whole number, while 12.5 can be sent to be refused.
  static json PostBody(double score, int64_t sentAt = Now()) {
    return {{"score", score}, {"post_id", cloud::SecureRandom::Hex(16)}, {"sent_at", sentAt}};
  }
  // Gives -1 when no HTTP answer arrives, which no expected status can equal.
  static int Post(const Player& p, const std::string& body, bool second = false) {
    auto c = Client(second);
    auto r = c.Post("/v1/leaderboards/Star_Leaderboards/scores", Auth(p.token), body, "application/json");
    return r ? r->status : -1;
  }
  // Reads the table directly instead of asking the server, so a test can tell a refused post from
  // one that was refused but stored all the same. No row gives nullopt.
  static std::optional<long long> StoredScore(const std::string& playerId) {
    pqxx::connection c(TheWorld()->cluster->Url());
    pqxx::work w(c);
    c.prepare("s", "SELECT score FROM scores WHERE player_id = $1");
    auto r = w.exec_prepared("s", playerId);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<long long>();
  }
  // The statement may use $1 several times but takes only this one parameter. The returned result
  // holds its own rows and outlives the connection closed here.
  static pqxx::result Query(const std::string& sql, const std::string& param) {
    pqxx::connection c(TheWorld()->cluster->Url());
    pqxx::work w(c);
    c.prepare("q", sql);
    return w.exec_prepared("q", param);
  }
};

}  // namespace

TEST_F(ServerTest, HealthAnswersOnceTheDatabaseIsReachable) {
  for (bool second : {false, true}) {
    auto r = Client(second).Get("/health");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
  }
}

TEST_F(ServerTest, MigrationIsIdempotentAndTheServerRefusesUnsafeOrMissingSetUp) {
  std::string out;
  EXPECT_EQ(pgtest::RunTool(NF_SERVER_BINARY, {"migrate", "--config", TheWorld()->configFile},
                            TheWorld()->cluster->Url(), out),
            0)
      << out;
  // The environment already migrated this cluster, so a second run has nothing left to apply and
  // still exits with 0.
  EXPECT_NE(out.find("0 migration(s) applied now"), std::string::npos) << out;
  // The empty database URL is the only thing wrong here: the command must exit with 2 and name the
  // variable instead of starting to serve.
  EXPECT_EQ(pgtest::RunTool(NF_SERVER_BINARY, {"serve", "--config", TheWorld()->configFile}, "", out), 2);
  EXPECT_NE(out.find("NF_DATABASE_URL"), std::string::npos) << out;
  char name[] = "/tmp/nf-server-public-XXXXXX";
  // Only the unique name is wanted, so the descriptor is closed at once. Each write below goes
  // through a temporary stream, which is flushed and closed at the end of its statement, before
  // the tool reads the file.
  close(mkstemp(name));
  auto config = json::parse(TestConfig());
  config["listen"] = "0.0.0.0";
  std::ofstream(name) << config.dump();
  EXPECT_EQ(pgtest::RunTool(NF_SERVER_BINARY, {"serve", "--config", name}, TheWorld()->cluster->Url(), out),
            2);
  EXPECT_NE(out.find("loopback"), std::string::npos) << out;
  // The listen address is put right again so that the unknown key is the only reason left for a
  // refusal.
  config["listen"] = "127.0.0.1";
  config["bogus"] = 1;
  std::ofstream(name) << config.dump();
  EXPECT_EQ(pgtest::RunTool(NF_SERVER_BINARY, {"serve", "--config", name}, TheWorld()->cluster->Url(), out),
            2);
  EXPECT_NE(out.find("\"bogus\""), std::string::npos) << out;
  std::remove(name);
}

TEST_F(ServerTest, SignInGivesA256BitTokenThatTheDatabaseKeepsOnlyAsItsHash) {
  Player p = SignIn();
  // 64 hexadecimal digits of 4 bits each make the 256 bits.
  EXPECT_EQ(p.token.size(), 64u);
  EXPECT_EQ(p.id.size(), 24u);
  auto rows = Query("SELECT token_hash FROM players WHERE player_id = $1", p.id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].as<std::string>(), server::ApiServer::Sha256Hex(p.token));
  // The raw token is searched for in each of these three columns; a match in one of them would
  // mean it was stored as it is.
  EXPECT_TRUE(
      Query("SELECT 1 FROM players WHERE token_hash = $1 OR name = $1 OR player_id = $1", p.token).empty());
  // The same token works on the other server: nothing lives in one process.
  auto r = Client(true).Get("/v1/player", Auth(p.token));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(json::parse(r->body)["player_id"], p.id);
}

TEST_F(ServerTest, BadInputIsRefusedWithItsStatusAndStoresNothing) {
  Player p = SignIn();
  Player other = SignIn();
  ASSERT_EQ(Post(p, PostBody(500).dump()), 200);
  json replay = PostBody(600);
  // 600 replaces 500 as the best score and is the value that must still stand at the end.
  ASSERT_EQ(Post(p, replay.dump()), 200);
  // The post_id stays the same while the score rises to 700, so an accepted replay would show up
  // as a changed best score.
  replay["score"] = 700;
  json withPlayer = PostBody(900);
  withPlayer["player_id"] = other.id;
  // The padding alone is 17 * 1024 = 17408 bytes. The other fields are valid, so the size is the
  // only ground for refusal.
  const std::string big = json{{"score", 800},
                               {"post_id", cloud::SecureRandom::Hex(16)},
                               {"sent_at", Now()},
                               {"pad", std::string(17 * 1024, 'x')}}
                              .dump();
  // Apart from the scores of -1 and 12.5, the numeric scores lie above the stored 600, so a body
  // wrongly accepted would change it. With the two posts above, this player sends 15 against a
  // limit of 8 per minute, so the table also relies on refused bodies not using up that limit
  // before the later rows. The NaN row is written by hand because the JSON library would write NaN
  // as null.
  struct Case {
    const char* what;
    std::string token;
    std::string body;
    int status;
  } cases[] = {
      {"missing token", "", PostBody(900).dump(), 401},
      {"forged token", cloud::SecureRandom::Hex(32), PostBody(900).dump(), 401},
      {"malformed token", "'; DROP TABLE scores; --", PostBody(900).dump(), 401},
      {"another player's id", p.token, withPlayer.dump(), 400},
      {"score -1", p.token, PostBody(-1).dump(), 400},
      {"score max_score + 1", p.token, PostBody(3601).dump(), 400},
      {"score 12.5", p.token, PostBody(12.5).dump(), 400},
      {"score NaN", p.token,
       R"({"score": NaN, "post_id": ")" + cloud::SecureRandom::Hex(16) + R"(", "sent_at": )" +
           std::to_string(Now()) + "}",
       400},
      {"score as text", p.token,
       json{{"score", "900"}, {"post_id", cloud::SecureRandom::Hex(16)}, {"sent_at", Now()}}.dump(), 400},
      {"replayed post", p.token, replay.dump(), 409},
      {"stale sent_at", p.token, PostBody(900, Now() - 301).dump(), 400},
      {"sent_at from the future", p.token, PostBody(900, Now() + 301).dump(), 400},
      {"sent_at as text", p.token,
       json{{"score", 900}, {"post_id", cloud::SecureRandom::Hex(16)}, {"sent_at", "now"}}.dump(), 400},
      {"bad post_id", p.token, json{{"score", 900}, {"post_id", "x' OR '1'='1"}, {"sent_at", Now()}}.dump(),
       400},
      {"not an object", p.token, "[900]", 400},
      {"oversized body", p.token, big, 413},
  };
  for (const auto& c : cases) {
    auto client = Client();
    httplib::Headers h;
    // For the missing token no Authorization header is sent at all, which differs from a header
    // with an empty token.
    if (!c.token.empty()) h = Auth(c.token);
    auto r = client.Post("/v1/leaderboards/Star_Leaderboards/scores", h, c.body, "application/json");
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    // With exceptions off, a body that is not JSON parses to a discarded value, for which contains
    // is false; the test then fails with the body shown instead of throwing.
    EXPECT_TRUE(json::parse(r->body, nullptr, false).contains("error")) << c.what << ": " << r->body;
  }
  EXPECT_EQ(StoredScore(p.id), 600);
  // This player never posted, so a row here could only come from the body that carried a foreign
  // player_id.
  EXPECT_FALSE(StoredScore(other.id));
}

TEST_F(ServerTest, BadNamesAreRefusedAndTheNameStaysAsItWas) {
  Player p = SignIn();
  // The configured length is 3 to 20, so 2 and 21 characters fall just outside. The others hold
  // markup, a control character, broken UTF-8, a leading space and a double space.
  const std::string bad[] = {
      "ab", std::string(21, 'x'), "<color=red>Ace", "Ace\x07", "Ace\xC3\x28", " Ace", "Ace  x"};
  for (const auto& name : bad) {
    std::string body;
    try {
      // dump throws on invalid UTF-8, so that one name takes the catch branch.
      body = json{{"name", name}}.dump();
    } catch (const json::exception&) {
      body = "{\"name\": \"" + name + "\"}";  // bad UTF-8 as the raw bytes a client could send
    }
    auto r = Client().Put("/v1/player/name", Auth(p.token), body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << name << ": " << r->body;
  }
  auto withId = Client().Put("/v1/player/name", Auth(p.token),
                             json{{"name", "Nova"}, {"player_id", "x"}}.dump(), "application/json");
  EXPECT_EQ(withId->status, 400);
  auto read = Client().Get("/v1/player", Auth(p.token));
  EXPECT_EQ(json::parse(read->body)["name"], p.name);
  // This is the ninth rename request against a limit of 6 per hour, so the 200 requires that the
  // eight refused ones were not counted.
  auto ok = Client(true).Put("/v1/player/name", Auth(p.token), json{{"name", "Nova Ace"}}.dump(),
                             "application/json");
  ASSERT_EQ(ok->status, 200) << ok->body;
  EXPECT_EQ(json::parse(Client().Get("/v1/player", Auth(p.token))->body)["name"], "Nova Ace");
}

TEST_F(ServerTest, RateLimitsRefuseTheExcessAndStoreNothing) {
  // Counted per minute in the database, so both servers count together.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A new player for each attempt starts with no posts counted, so an aborted first attempt
    // cannot affect the second.
    Player p = SignIn();
    const int64_t window = Now() / 60;
    int last = 0;
    // Even posts go to the second server, four to each. A server counting on its own would see
    // only five with the next post and let it through.
    for (int i = 1; i <= 8; ++i) last = Post(p, PostBody(100 + i).dump(), i % 2 == 0);
    const int over = Post(p, PostBody(999).dump());
    if (Now() / 60 != window) continue;  // the minute turned during the test: try once more
    EXPECT_EQ(last, 200);
    EXPECT_EQ(over, 429);
    // The eight accepted scores run from 101 to 108. Had the ninth been stored, its 999 would
    // stand here as the best.
    EXPECT_EQ(StoredScore(p.id), 108);
    return;
  }
}

TEST_F(ServerTest, TheBestScoreStandsTiesGoToTheEarlierPostAndPagesHoldOneTier) {
  // Players of their own in Tier3, which the other tests never reach.
  Player first = SignIn(), second = SignIn(true), third = SignIn();
  // The order of these two posts matters: both score 3000, and the earlier one must rank higher.
  ASSERT_EQ(Post(first, PostBody(3000).dump()), 200);
  ASSERT_EQ(Post(second, PostBody(3000).dump(), true), 200);
  ASSERT_EQ(Post(third, PostBody(3100).dump()), 200);
  ASSERT_EQ(Post(first, PostBody(2600).dump(), true), 200);  // lower: ignored
  // If an equal score renewed the time of the post, first would fall behind second in the order
  // checked below.
  ASSERT_EQ(Post(first, PostBody(3000).dump()), 200);        // equal: the first post stands
  // The test configuration turns the page cache off, so the page already reflects the posts just
  // made.
  auto page =
      Client(true).Get("/v1/leaderboards/Star_Leaderboards/tiers/Tier3/scores?limit=500", Auth(first.token));
  ASSERT_EQ(page->status, 200) << page->body;
  auto results = json::parse(page->body)["results"];
  std::vector<std::string> order;
  for (const auto& e : results) {
    // Only this test's players are compared for order, while the tier and its minimum of 2500 are
    // checked for each entry on the page.
    if (e["player_id"] == first.id || e["player_id"] == second.id || e["player_id"] == third.id)
      order.push_back(e["player_id"]);
    EXPECT_EQ(e["tier"], "Tier3");
    EXPECT_GE(e["score"].get<long long>(), 2500);
  }
  EXPECT_EQ(order, (std::vector<std::string>{third.id, first.id, second.id}));
  auto me = Client().Get("/v1/leaderboards/Star_Leaderboards/scores/me", Auth(second.token));
  ASSERT_EQ(me->status, 200);
  auto entry = json::parse(me->body);
  EXPECT_EQ(entry["score"], 3000);
  EXPECT_EQ(entry["tier"], "Tier3");
  // Ranks count from zero: 3100 has 0, the earlier 3000 has 1 and this later 3000 has 2.
  EXPECT_EQ(entry["rank"], 2);  // third of the tier
  // A signed-in player without a score gets 404 here, not an empty entry.
  Player none = SignIn();
  EXPECT_EQ(Client().Get("/v1/leaderboards/Star_Leaderboards/scores/me", Auth(none.token))->status, 404);
  // Limits from 1 to 500 are accepted, with both ends and their outer neighbours tried. A missing
  // or non-numeric limit is a 400, while an unknown tier or leaderboard is a 404.
  struct Case {
    std::string path;
    int status;
  } cases[] = {
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier1/scores?limit=1", 200},
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier1/scores?limit=500", 200},
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier1/scores?limit=0", 400},
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier1/scores?limit=501", 400},
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier1/scores?limit=ten", 400},
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier1/scores", 400},
      {"/v1/leaderboards/Star_Leaderboards/tiers/Tier9/scores?limit=5", 404},
      {"/v1/leaderboards/Other/tiers/Tier1/scores?limit=5", 404},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Client().Get(c.path.c_str(), Auth(none.token))->status, c.status) << c.path;
}

TEST_F(ServerTest, EventsAreStoredVerbatimOnlyWhileCollectingAndADeleteRemovesOnlyThePlayersOwn) {
  Player me = SignIn(), other = SignIn();
  // Carries a quote and a second statement: if it were pasted into the SQL text, it could not come
  // back unchanged from the column read below.
  const std::string sql = "x'); DELETE FROM events; --";
  // Returns how many events the server says it stored, or -1 when there is no answer or the answer
  // lacks the count.
  auto send = [](const Player& p, const std::string& name, const json& params) {
    auto r = Client().Post("/v1/analytics/events", Auth(p.token),
                           json{{"events", {{{"name", name}, {"parameters", params}}}}}.dump(),
                           "application/json");
    return r ? json::parse(r->body).value("stored", -1) : -1;
  };
  // Collection is off for a new player: the event is answered with a count of 0, not with an
  // error.
  EXPECT_EQ(send(me, "before", json::object()), 0);
  for (const Player* p : {&me, &other})
    ASSERT_EQ(
        Client()
            .Put("/v1/analytics/collection", Auth(p->token), R"({"collecting": true})", "application/json")
            ->status,
        200);
  EXPECT_EQ(send(me, "onboarding", {{"onboarding_step", sql}}), 1);
  EXPECT_EQ(send(other, "level_start", {{"level", 0}}), 1);
  auto rows = Query(
      "SELECT name, parameters->>'onboarding_step' FROM events WHERE player_id = $1 ORDER BY seq", me.id);
  // One row also proves that the event sent before collection began was not kept for later.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1].as<std::string>(), sql);
  // Switched off through the second server, while the next event goes to the first, which must
  // respect the change straight away.
  ASSERT_EQ(
      Client(true)
          .Put("/v1/analytics/collection", Auth(me.token), R"({"collecting": false})", "application/json")
          ->status,
      200);
  EXPECT_EQ(send(me, "while stopped", json::object()), 0);
  // An unknown key inside an event refuses the request, as the extra keys in the other bodies do.
  auto bad = Client().Post("/v1/analytics/events", Auth(me.token),
                           R"({"events": [{"name": "x", "user": "y"}]})", "application/json");
  EXPECT_EQ(bad->status, 400);
  auto del = Client().Delete("/v1/analytics/events", Auth(me.token));
  ASSERT_EQ(del->status, 200);
  EXPECT_TRUE(Query("SELECT 1 FROM events WHERE player_id = $1", me.id).empty());
  // The other player's event must survive, which shows that the delete is limited to the owner of
  // the token.
  EXPECT_EQ(Query("SELECT 1 FROM events WHERE player_id = $1", other.id).size(), 1u);
}

TEST_F(ServerTest, RemoteConfigurationIsServedToSignedInPlayersOnly) {
  Player p = SignIn();
  auto r = Client().Post("/v1/config", Auth(p.token), R"({"user_attributes": {}, "app_attributes": {}})",
                         "application/json");
  ASSERT_EQ(r->status, 200);
  EXPECT_EQ(json::parse(r->body)["config"]["config_version"], 7);
  // The same path without a token gives 401; with a token but an unknown key it gives 400.
  EXPECT_EQ(Client().Post("/v1/config", "{}", "application/json")->status, 401);
  EXPECT_EQ(Client().Post("/v1/config", Auth(p.token), R"({"extra": 1})", "application/json")->status, 400);
}
