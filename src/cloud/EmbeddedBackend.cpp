/*
 * Runs the cloud service's operations against one SQLite file. Open creates or checks the file,
 * Initialize picks the environment and restores its stored session, and SignInAnonymously creates
 * a player and makes it the current one; the player, score, event and fetch calls then work on
 * that pair, environment_ and playerId_. A non-empty environment_ means the database is open, and
 * a non-empty playerId_ means an environment is set too, so those calls test only playerId_ before
 * using db_. Dump stands apart: it is static and opens its own read-only connection.
 */
#include "cloud/EmbeddedBackend.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <ostream>

#include "cloud/rules/SecureRandom.h"

namespace cloud {

namespace {

// Whole seconds since 1970; the default for now_, which SetClockForTesting can replace.
int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Formats in UTC, as the fixed Z at the end requires: 86400 gives 1970-01-02T00:00:00Z. gmtime_r
// fills the local tm, not a shared static one.
std::string IsoTime(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// One prepared statement; every value is bound, never spliced into the SQL.
class Stmt {
public:
  // A failed prepare leaves s_ null instead of reporting it here. Step then returns SQLITE_ERROR,
  // so callers that check only the result of Step catch bad SQL and missing tables as well.
  Stmt(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  // Finalizing a null statement does nothing, so a failed prepare needs no special case.
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  bool Ok() const { return s_ != nullptr; }
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary such as the result
  // of dump() may be bound. Parameter numbers start at 1, while the column numbers of the readers
  // below start at 0.
  Stmt& Bind(int i, const std::string& v) {
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(int i, int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Stmt& Bind(int i, double v) {
    sqlite3_bind_double(s_, i, v);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
  // A NULL column reads as an empty string. The text is fetched before its byte count because
  // fetching may convert the value, and the count has to describe the converted form.
  std::string Text(int col) const {
    const unsigned char* t = sqlite3_column_text(s_, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s_, col)))
             : std::string();
  }
  int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
  double Real(int col) const { return sqlite3_column_double(s_, col); }
  // The message belongs to the connection, not to this statement: it describes the latest SQLite
  // call on db_. Read it before running anything else there, a ROLLBACK included.
  std::string Error() const { return sqlite3_errmsg(db_); }
  int Columns() const { return sqlite3_column_count(s_); }
  // A column as the dump prints it: whole numbers stored as REAL without a decimal point.
  std::string Cell(int col) const {
    // SQLite's own text form of a REAL keeps the decimal point (1500.0), so floats are read as
    // numbers and formatted here.
    if (sqlite3_column_type(s_, col) == SQLITE_FLOAT) return fmt::format("{}", Real(col));
    return Text(col);
  }

private:
  // Borrowed from the owner of the connection, which has to outlive the statement.
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

// Run at each successful open, so each statement must be harmless when its object already exists.
// scores holds one row per player and leaderboard, and its index follows the ranking order: higher
// score first, then lower seq. posts has no player column, so a post id is used up for the whole
// environment, whoever sent it. AUTOINCREMENT keeps event numbers from being reused after
// deletions.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  environment TEXT NOT NULL, player_id TEXT NOT NULL, name TEXT NOT NULL,
  collecting INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL,
  PRIMARY KEY (environment, player_id));
CREATE TABLE IF NOT EXISTS sessions (
  environment TEXT NOT NULL PRIMARY KEY, player_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
  environment TEXT NOT NULL, leaderboard TEXT NOT NULL, player_id TEXT NOT NULL,
  score REAL NOT NULL, seq INTEGER NOT NULL, updated_at INTEGER NOT NULL,
  PRIMARY KEY (environment, leaderboard, player_id));
CREATE INDEX IF NOT EXISTS scores_rank ON scores (environment, leaderboard, score DESC, seq);
CREATE TABLE IF NOT EXISTS posts (
  environment TEXT NOT NULL, post_id TEXT NOT NULL, received_at INTEGER NOT NULL,
  PRIMARY KEY (environment, post_id));
CREATE TABLE IF NOT EXISTS events (
  seq INTEGER PRIMARY KEY AUTOINCREMENT, environment TEXT NOT NULL, player_id TEXT NOT NULL,
  name TEXT NOT NULL, parameters TEXT NOT NULL, recorded_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS config_cache (
  environment TEXT NOT NULL PRIMARY KEY, config TEXT NOT NULL, fetched_at INTEGER NOT NULL);
)sql";

// Gives database failures one shape, for example "cloud.db: renaming failed: database is locked".
CloudError DbError(const std::string& what, const std::string& detail) {
  return {CloudErrorCode::ServiceError, "cloud.db: " + what + " failed: " + detail};
}

}  // namespace

// Owns the connection. Statements made on it must be finalized before it goes, so declare it ahead
// of them.
struct EmbeddedBackend::Db {
  sqlite3* handle = nullptr;
  ~Db() { sqlite3_close(handle); }
  // Runs one or more statements that return nothing of interest. err is written only on failure;
  // the message SQLite allocates is copied and then freed here.
  bool Exec(const char* sql, std::string& err) {
    char* msg = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    err = msg ? msg : sqlite3_errmsg(handle);
    sqlite3_free(msg);
    return false;
  }
};

// Only stores its arguments; the file is first touched by Open.
EmbeddedBackend::EmbeddedBackend(std::filesystem::path file, CloudRules rules, nlohmann::json remoteConfig)
    : file_(std::move(file)),
      rules_(std::move(rules)),
      remoteConfig_(std::move(remoteConfig)),
      now_(&SystemNow) {}

// Defined here because destroying the unique_ptr needs the full Db type, which the header only
// declares.
EmbeddedBackend::~EmbeddedBackend() = default;

// Does its work once; later calls return at the first line. The connection stays in a local until
// setup has committed, so any failure closes it, leaves db_ null and lets the next Initialize try
// again.
CloudResult<Done> EmbeddedBackend::Open() {
  if (db_) return CloudResult<Done>::Success({});
  auto db = std::make_unique<Db>();
  if (sqlite3_open_v2(file_.string().c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails, and it carries the reason; Db
    // closes it on return.
    std::string why = db->handle ? sqlite3_errmsg(db->handle) : "out of memory";
    return CloudResult<Done>::Failure(CloudErrorCode::Unavailable,
                                      fmt::format("{} cannot be opened: {}", file_.string(), why));
  }
  // Waits up to 3 seconds for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db->handle, 3000);
  std::string err;
  int64_t v = -1;
  {
    // The first real read of the file, so one that is not a database is caught before anything is
    // written. The enclosing braces finalize the statement early: the journal mode below cannot be
    // switched to WAL while a read is still active.
    Stmt version(db->handle, "PRAGMA user_version");
    if (version.Step() == SQLITE_ROW)
      v = version.Int(0);
    else
      return CloudResult<Done>::Failure(
          CloudErrorCode::Unavailable, fmt::format("{} is not a readable database ({}); it was left as it is",
                                                   file_.string(), version.Error()));
  }
  // A new file reads as 0 and one set up before as 1; both go on. A file marked 2 is refused
  // before any write.
  if (v > kSchemaVersion) {
    return CloudResult<Done>::Failure(
        CloudErrorCode::Unavailable,
        fmt::format("{} was written by a newer build (version {}); it was left as it is", file_.string(), v));
  }
  // The journal settings come first because they cannot change inside a transaction. The tables
  // and the version number are then committed together, so a half-finished setup is never marked
  // as version 1. If a step fails, closing the connection rolls the open transaction back. The
  // number written here has to change together with kSchemaVersion.
  if (!db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", err) ||
      !db->Exec("BEGIN IMMEDIATE", err) || !db->Exec(kSchema, err) ||
      !db->Exec("PRAGMA user_version=1", err) || !db->Exec("COMMIT", err)) {
    return CloudResult<Done>::Failure(CloudErrorCode::Unavailable,
                                      fmt::format("{} cannot be set up: {}", file_.string(), err));
  }
  db_ = std::move(db);
  return CloudResult<Done>::Success({});
}

// Meant for callers that found playerId_ empty; it tells apart the two reasons, a missing
// Initialize and a missing sign-in.
CloudError EmbeddedBackend::NotReady() const {
  if (environment_.empty()) return {CloudErrorCode::NotInitialized, "the cloud services are not initialised"};
  return {CloudErrorCode::NotSignedIn, "no player is signed in"};
}

// May be called again to switch environments. An empty name or a failed Open returns before any
// state changes, so the earlier environment and player stay in force.
CloudResult<SessionState> EmbeddedBackend::Initialize(const std::string& environment) {
  if (environment.empty())
    return CloudResult<SessionState>::Failure(CloudErrorCode::InvalidArgument,
                                              "the environment name is empty");
  if (auto r = Open(); !r.IsOk()) return CloudResult<SessionState>::Failure(r.Error());
  environment_ = environment;
  // Cleared before the lookup, so a failed read cannot leave the former environment's player
  // signed in under the new one.
  playerId_.clear();
  // The join makes a session whose player row is gone count as no session.
  Stmt s(db_->handle,
         "SELECT s.player_id FROM sessions s JOIN players p ON p.environment = s.environment AND "
         "p.player_id = s.player_id WHERE s.environment = ?1");
  s.Bind(1, environment_);
  int rc = s.Step();
  if (rc == SQLITE_ROW)
    playerId_ = s.Text(0);
  else if (rc != SQLITE_DONE)
    return CloudResult<SessionState>::Failure(DbError("reading the session", s.Error()));
  // Having no stored session is a success with an empty player id; the caller then signs in.
  return CloudResult<SessionState>::Success({!playerId_.empty(), playerId_});
}

// Creates a new player on each call, even when one is already signed in. The environment's session
// moves to the new player; the former one's rows stay in the tables.
CloudResult<SessionState> EmbeddedBackend::SignInAnonymously() {
  if (environment_.empty()) return CloudResult<SessionState>::Failure(NotReady());
  const std::string id = SecureRandom::Hex(12);
  const auto digits = SecureRandom::Bytes(2);
  // Two bytes form a number from 0 to 65535, of which the last four digits are kept: bytes 0x12
  // and 0x34 give 4660 and "Pilot-4660", while 7 is padded to "Pilot-0007". Names can repeat; the
  // player id is the key.
  const std::string name = fmt::format("Pilot-{:04}", (digits[0] << 8 | digits[1]) % 10000);
  std::string err;
  // Both rows are written in one transaction, so a session never points to a player that was not
  // stored.
  if (!db_->Exec("BEGIN IMMEDIATE", err)) return CloudResult<SessionState>::Failure(DbError("sign-in", err));
  Stmt add(db_->handle,
           "INSERT INTO players (environment, player_id, name, collecting, created_at) VALUES (?1, ?2, ?3, "
           "0, ?4)");
  add.Bind(1, environment_).Bind(2, id).Bind(3, name).Bind(4, now_());
  // environment is the primary key of sessions, so a second sign-in overwrites the row instead of
  // adding one.
  Stmt session(db_->handle,
               "INSERT INTO sessions (environment, player_id) VALUES (?1, ?2) "
               "ON CONFLICT (environment) DO UPDATE SET player_id = excluded.player_id");
  session.Bind(1, environment_).Bind(2, id);
  if (add.Step() != SQLITE_DONE || session.Step() != SQLITE_DONE) {
    // Copied before ROLLBACK replaces the connection's message. It serves for either statement,
    // since both share the connection.
    std::string why = add.Error();
    db_->Exec("ROLLBACK", err);
    return CloudResult<SessionState>::Failure(DbError("sign-in", why));
  }
  if (!db_->Exec("COMMIT", err)) return CloudResult<SessionState>::Failure(DbError("sign-in", err));
  // Set only after the commit, so a failed sign-in keeps the earlier player in memory as well as
  // in the file.
  playerId_ = id;
  return CloudResult<SessionState>::Success({true, id});
}

CloudResult<std::string> EmbeddedBackend::GetPlayerName() {
  if (playerId_.empty()) return CloudResult<std::string>::Failure(NotReady());
  Stmt s(db_->handle, "SELECT name FROM players WHERE environment = ?1 AND player_id = ?2");
  s.Bind(1, environment_).Bind(2, playerId_);
  if (s.Step() != SQLITE_ROW)
    return CloudResult<std::string>::Failure(DbError("reading the name", s.Error()));
  return CloudResult<std::string>::Success(s.Text(0));
}

CloudResult<std::string> EmbeddedBackend::UpdatePlayerName(const std::string& name) {
  if (playerId_.empty()) return CloudResult<std::string>::Failure(NotReady());
  // The rule checks return an empty string to accept and the reason to refuse.
  if (std::string why = rules_.names.Check(name); !why.empty())
    return CloudResult<std::string>::Failure(CloudErrorCode::InvalidArgument, "name refused: " + why);
  Stmt s(db_->handle, "UPDATE players SET name = ?3 WHERE environment = ?1 AND player_id = ?2");
  s.Bind(1, environment_).Bind(2, playerId_).Bind(3, name);
  if (s.Step() != SQLITE_DONE) return CloudResult<std::string>::Failure(DbError("renaming", s.Error()));
  // Reads the stored name back. An UPDATE that matched no row also ends in SQLITE_DONE, and this
  // read is what turns that case into an error.
  return GetPlayerName();
}

// Builds a player's entry from the stored row and works out tier and rank on the spot, as neither
// is stored. Expects an open database and a set environment, which its callers ensure by checking
// playerId_.
CloudResult<LeaderboardEntry> EmbeddedBackend::EntryOf(const std::string& leaderboardId,
                                                       const std::string& playerId) {
  Stmt s(
      db_->handle,
      "SELECT s.score, s.seq, s.updated_at, p.name FROM scores s JOIN players p ON p.environment = "
      "s.environment "
      "AND p.player_id = s.player_id WHERE s.environment = ?1 AND s.leaderboard = ?2 AND s.player_id = ?3");
  s.Bind(1, environment_).Bind(2, leaderboardId).Bind(3, playerId);
  int rc = s.Step();
  // No row means that the player has not posted yet, which callers can tell from a database
  // failure by its code.
  if (rc == SQLITE_DONE)
    return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::NotFound, "the player has no score yet");
  if (rc != SQLITE_ROW)
    return CloudResult<LeaderboardEntry>::Failure(DbError("reading the score", s.Error()));
  LeaderboardEntry e;
  e.playerId = playerId;
  e.score = s.Real(0);
  const int64_t seq = s.Int(1);
  e.updatedTime = IsoTime(s.Int(2));
  e.playerName = s.Text(3);
  e.tier = rules_.tiers.TierOf(e.score);
  // Rank within the player's tier, as pages count it.
  auto range = rules_.tiers.RangeOf(e.tier);
  // The rank is the number of entries ahead in the same tier, so it starts at 0. With 1500 (seq
  // 3), 1200 (seq 1) and 1200 (seq 5) in one tier, the last has two ahead and gets rank 2. The
  // order must match the ORDER BY in GetScoresByTier, or an entry's rank would differ from its
  // place on the page.
  Stmt rank(db_->handle,
            "SELECT COUNT(*) FROM scores WHERE environment = ?1 AND leaderboard = ?2 AND score < ?6 AND "
            "(score > ?3 OR (score = ?3 AND seq < ?4)) AND score >= ?5");
  rank.Bind(1, environment_).Bind(2, leaderboardId).Bind(3, e.score).Bind(4, seq);
  rank.Bind(5, static_cast<double>(range ? range->low : 0));
  // A tier without an upper bound gets 1e300, so one query serves both kinds.
  rank.Bind(6, range && range->high ? static_cast<double>(*range->high) : 1e300);
  if (rank.Step() != SQLITE_ROW)
    return CloudResult<LeaderboardEntry>::Failure(DbError("ranking", rank.Error()));
  e.rank = static_cast<int>(rank.Int(0));
  return CloudResult<LeaderboardEntry>::Success(std::move(e));
}

// Checks the post without touching the database, then records its id and the score in one
// transaction. A post that does not beat the stored best still succeeds and uses up its id.
CloudResult<LeaderboardEntry> EmbeddedBackend::AddPlayerScore(const ScorePost& post) {
  using R = CloudResult<LeaderboardEntry>;
  if (playerId_.empty()) return R::Failure(NotReady());
  if (post.leaderboardId != rules_.leaderboardId)
    return R::Failure(CloudErrorCode::NotFound, "there is no leaderboard \"" + post.leaderboardId + "\"");
  if (std::string why = rules_.scores.Check(post.score); !why.empty())
    return R::Failure(CloudErrorCode::InvalidArgument, "score refused: " + why);
  if (!PostRules::IsPostId(post.postId))
    return R::Failure(CloudErrorCode::InvalidArgument,
                      "post refused: post_id is not 32 lowercase hex digits");
  // Read once, so the sent_at check, the pruning limit and the stored times all agree.
  const int64_t now = now_();
  if (std::string why = rules_.posts.CheckSentAt(post.sentAt, now); !why.empty())
    return R::Failure(CloudErrorCode::InvalidArgument, "post refused: " + why);
  std::string err;
  // Takes the write lock up front, so no other connection can write between the duplicate check
  // and the score update.
  if (!db_->Exec("BEGIN IMMEDIATE", err)) return R::Failure(DbError("posting", err));
  // Callers build the error, message included, before this runs ROLLBACK, so the original reason
  // survives. ROLLBACK's own error is dropped.
  auto fail = [&](CloudError e) {
    std::string ignored;
    db_->Exec("ROLLBACK", ignored);
    return R::Failure(std::move(e));
  };
  // Forgets ids older than RememberFor: if that were 600 and now 10000, ids received before 9400
  // would go and one from 9400 would stay. A forgotten id counts as new, so the period has to last
  // as long as CheckSentAt would accept the same post.
  Stmt prune(db_->handle, "DELETE FROM posts WHERE environment = ?1 AND received_at < ?2");
  prune.Bind(1, environment_).Bind(2, now - rules_.posts.RememberFor());
  if (prune.Step() != SQLITE_DONE) return fail(DbError("posting", prune.Error()));
  Stmt seen(
      db_->handle,
      "INSERT INTO posts (environment, post_id, received_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING");
  seen.Bind(1, environment_).Bind(2, post.postId).Bind(3, now);
  if (seen.Step() != SQLITE_DONE) return fail(DbError("posting", seen.Error()));
  // The insert skips an id that is already there, which shows as zero changed rows. This must
  // directly follow that insert, since the count is for the latest write on the connection. The
  // rollback also undoes the pruning.
  if (sqlite3_changes(db_->handle) == 0)
    return fail({CloudErrorCode::Conflict, "post refused: this post_id was already posted"});
  // Only a strictly better score replaces the stored one, so a tie keeps the earlier post.
  Stmt upsert(db_->handle,
              "INSERT INTO scores (environment, leaderboard, player_id, score, seq, updated_at) VALUES "
              "(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(seq), 0) + 1 FROM scores), ?5) "
              "ON CONFLICT (environment, leaderboard, player_id) DO UPDATE SET score = excluded.score, "
              "seq = excluded.seq, updated_at = excluded.updated_at WHERE excluded.score > scores.score");
  upsert.Bind(1, environment_)
      .Bind(2, post.leaderboardId)
      .Bind(3, playerId_)
      .Bind(4, post.score)
      .Bind(5, now);
  // A new or improved score takes the next seq over the whole table, so it ranks behind equal
  // scores already there: if the highest is 7, it gets 8. With 1200 stored, a post of 900 or 1200
  // leaves score, seq and time as they were.
  if (upsert.Step() != SQLITE_DONE) return fail(DbError("posting", upsert.Error()));
  if (!db_->Exec("COMMIT", err)) return fail(DbError("posting", err));
  // Read back after the commit, so the caller gets the stored best: 1200 in that example, even
  // when 900 was posted. A failed read here does not undo the post.
  return EntryOf(post.leaderboardId, playerId_);
}

CloudResult<LeaderboardEntry> EmbeddedBackend::GetPlayerScore(const std::string& leaderboardId) {
  if (playerId_.empty()) return CloudResult<LeaderboardEntry>::Failure(NotReady());
  if (leaderboardId != rules_.leaderboardId)
    return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::NotFound,
                                                  "there is no leaderboard \"" + leaderboardId + "\"");
  return EntryOf(leaderboardId, playerId_);
}

// Returns the top of one tier, at most limit entries, along with the number of scores in the whole
// tier.
CloudResult<LeaderboardScoresPage> EmbeddedBackend::GetScoresByTier(const std::string& leaderboardId,
                                                                    const std::string& tier, int limit) {
  using R = CloudResult<LeaderboardScoresPage>;
  if (playerId_.empty()) return R::Failure(NotReady());
  if (leaderboardId != rules_.leaderboardId)
    return R::Failure(CloudErrorCode::NotFound, "there is no leaderboard \"" + leaderboardId + "\"");
  if (std::string why = rules_.CheckLimit(limit); !why.empty())
    return R::Failure(CloudErrorCode::InvalidArgument, why);
  auto range = rules_.tiers.RangeOf(tier);
  if (!range) return R::Failure(CloudErrorCode::NotFound, "there is no tier \"" + tier + "\"");
  // Bands include their low end and exclude the high one, so a score on the border between two
  // adjoining tiers counts only in the upper one.
  const double high = range->high ? static_cast<double>(*range->high) : 1e300;
  Stmt count(db_->handle,
             "SELECT COUNT(*) FROM scores WHERE environment = ?1 AND leaderboard = ?2 AND score >= ?3 AND "
             "score < ?4");
  count.Bind(1, environment_).Bind(2, leaderboardId).Bind(3, static_cast<double>(range->low)).Bind(4, high);
  if (count.Step() != SQLITE_ROW) return R::Failure(DbError("reading the page", count.Error()));
  LeaderboardScoresPage page;
  page.limit = limit;
  // Counted separately because the page may be cut short: 40 scores with a limit of 10 give total
  // 40 and 10 results.
  page.total = static_cast<int>(count.Int(0));
  Stmt s(db_->handle,
         "SELECT s.player_id, p.name, s.score, s.updated_at FROM scores s JOIN players p ON "
         "p.environment = s.environment AND p.player_id = s.player_id WHERE s.environment = ?1 AND "
         "s.leaderboard = ?2 AND s.score >= ?3 AND s.score < ?4 ORDER BY s.score DESC, s.seq LIMIT ?5");
  s.Bind(1, environment_).Bind(2, leaderboardId).Bind(3, static_cast<double>(range->low)).Bind(4, high);
  // The cast selects the int64_t overload; a plain int would be ambiguous between int64_t and
  // double.
  s.Bind(5, static_cast<int64_t>(limit));
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    LeaderboardEntry e;
    e.playerId = s.Text(0);
    e.playerName = s.Text(1);
    e.score = s.Real(2);
    e.updatedTime = IsoTime(s.Int(3));
    e.tier = tier;
    // Taken before the push, so the first entry gets rank 0, as in EntryOf.
    e.rank = static_cast<int>(page.results.size());
    page.results.push_back(std::move(e));
  }
  // The loop also ends on an error; the rows gathered so far are then discarded rather than
  // returned as a full page.
  if (rc != SQLITE_DONE) return R::Failure(DbError("reading the page", s.Error()));
  return R::Success(std::move(page));
}

// The setting is stored with the player and outlasts a restart; new players start with it off.
// Turning it off keeps the events already recorded.
CloudResult<Done> EmbeddedBackend::SetDataCollection(bool collecting) {
  if (playerId_.empty()) return CloudResult<Done>::Failure(NotReady());
  Stmt s(db_->handle, "UPDATE players SET collecting = ?3 WHERE environment = ?1 AND player_id = ?2");
  s.Bind(1, environment_).Bind(2, playerId_).Bind(3, static_cast<int64_t>(collecting ? 1 : 0));
  if (s.Step() != SQLITE_DONE) return CloudResult<Done>::Failure(DbError("setting collection", s.Error()));
  return CloudResult<Done>::Success({});
}

// Stores the batch whole or not at all and returns how many events were stored. While collection
// is off the answer is a success with 0, not an error.
CloudResult<int> EmbeddedBackend::RecordEvents(const std::vector<AnalyticsEvent>& events) {
  if (playerId_.empty()) return CloudResult<int>::Failure(NotReady());
  Stmt collecting(db_->handle, "SELECT collecting FROM players WHERE environment = ?1 AND player_id = ?2");
  collecting.Bind(1, environment_).Bind(2, playerId_);
  if (collecting.Step() != SQLITE_ROW)
    return CloudResult<int>::Failure(DbError("recording events", collecting.Error()));
  if (collecting.Int(0) == 0) return CloudResult<int>::Success(0);  // collection stopped: dropped
  std::string err;
  if (!db_->Exec("BEGIN IMMEDIATE", err)) return CloudResult<int>::Failure(DbError("recording events", err));
  int stored = 0;
  for (const AnalyticsEvent& e : events) {
    Stmt s(db_->handle,
           "INSERT INTO events (environment, player_id, name, parameters, recorded_at) VALUES (?1, ?2, ?3, "
           "?4, ?5)");
    // The time is read for each event, but the order of recording is kept by seq, since several
    // events can share a second.
    s.Bind(1, environment_)
        .Bind(2, playerId_)
        .Bind(3, e.name)
        .Bind(4, e.ParametersJson().dump())
        .Bind(5, now_());
    if (s.Step() != SQLITE_DONE) {
      // Saved before the ROLLBACK, which replaces the connection's message and may overwrite err.
      std::string why = s.Error();
      db_->Exec("ROLLBACK", err);
      return CloudResult<int>::Failure(DbError("recording events", why));
    }
    ++stored;
  }
  if (!db_->Exec("COMMIT", err)) return CloudResult<int>::Failure(DbError("recording events", err));
  return CloudResult<int>::Success(stored);
}

// Removes the current player's events in this environment only; the name, scores and collection
// setting stay. Having nothing to delete is a success.
CloudResult<Done> EmbeddedBackend::DeleteCollectedData() {
  if (playerId_.empty()) return CloudResult<Done>::Failure(NotReady());
  Stmt s(db_->handle, "DELETE FROM events WHERE environment = ?1 AND player_id = ?2");
  s.Bind(1, environment_).Bind(2, playerId_);
  if (s.Step() != SQLITE_DONE) return CloudResult<Done>::Failure(DbError("deleting events", s.Error()));
  return CloudResult<Done>::Success({});
}

// Ignores both attribute sets, so all players get the same configuration. It is written to the
// cache first, and a failed write fails the fetch.
CloudResult<RemoteConfig> EmbeddedBackend::FetchConfig(const nlohmann::json&, const nlohmann::json&) {
  if (playerId_.empty()) return CloudResult<RemoteConfig>::Failure(NotReady());
  Stmt s(
      db_->handle,
      "INSERT INTO config_cache (environment, config, fetched_at) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (environment) DO UPDATE SET config = excluded.config, fetched_at = excluded.fetched_at");
  s.Bind(1, environment_).Bind(2, remoteConfig_.dump()).Bind(3, now_());
  if (s.Step() != SQLITE_DONE)
    return CloudResult<RemoteConfig>::Failure(DbError("caching the configuration", s.Error()));
  return CloudResult<RemoteConfig>::Success({remoteConfig_, RemoteConfig::Origin::Remote});
}

// Needs an environment but no signed-in player, and reports no errors: whatever goes wrong, the
// caller gets a default RemoteConfig.
RemoteConfig EmbeddedBackend::CachedConfig() {
  RemoteConfig c;
  if (!db_ || environment_.empty()) return c;
  Stmt s(db_->handle, "SELECT config FROM config_cache WHERE environment = ?1");
  s.Bind(1, environment_);
  if (s.Step() != SQLITE_ROW) return c;
  // The last argument turns parse exceptions off, so damaged text comes back as a discarded value,
  // which the next line rejects along with anything that is not an object.
  auto j = nlohmann::json::parse(s.Text(0), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return c;
  c.config = std::move(j);
  c.origin = RemoteConfig::Origin::Cached;
  return c;
}

int EmbeddedBackend::Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // Passing ec keeps a file system error from throwing; it then counts as a missing file.
  if (!std::filesystem::is_regular_file(file, ec)) {
    err << file.string() << " does not exist: the embedded cloud services have not run in this data folder\n";
    return 1;
  }
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    err << file.string() << " cannot be opened: " << (raw ? sqlite3_errmsg(raw) : "out of memory") << "\n";
    // The handle has to be closed even after a failed open. From here on db owns it, and closes it
    // after the loop's statements are finalized.
    sqlite3_close(raw);
    return 1;
  }
  Db db;
  db.handle = raw;
  struct Table {
    const char* name;
    const char* sql;
  };
  // Each query names its columns and its order, so equal data prints equally. Stored times are
  // left out, as is the posts table.
  const Table tables[] = {
      {"players",
       "SELECT environment, player_id, name, collecting FROM players ORDER BY environment, player_id"},
      {"sessions", "SELECT environment, player_id FROM sessions ORDER BY environment"},
      {"scores",
       "SELECT environment, leaderboard, player_id, score FROM scores ORDER BY environment, leaderboard, "
       "score DESC, "
       "seq"},
      {"events",
       "SELECT environment, seq, player_id, name, parameters FROM events ORDER BY environment, seq"},
      {"config", "SELECT environment, config FROM config_cache ORDER BY environment"},
  };
  for (const Table& t : tables) {
    Stmt s(raw, t.sql);
    // Preparing fails when a table or column is missing, for example in a database that was never
    // set up by Open. Rows of earlier tables have already been written to out by then.
    if (!s.Ok()) {
      err << file.string() << ": the table " << t.name << " cannot be read: " << sqlite3_errmsg(raw) << "\n";
      return 1;
    }
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
      out << t.name;
      for (int c = 0; c < s.Columns(); ++c) out << '\t' << s.Cell(c);
      out << '\n';
    }
    if (rc != SQLITE_DONE) {
      err << file.string() << ": reading " << t.name << " failed: " << sqlite3_errmsg(raw) << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace cloud
