/*
 * Keeps players, scores, post ids, events and rate counters in PostgreSQL, using a pool of
 * connections. A call takes a Lease and then runs prepared statements through InTransaction; the
 * Lease comes first so that the transaction has ended before the connection goes back. Row changes
 * last only if the body commits, so an early return undoes them, which is how refused and repeated
 * requests leave no rows behind. Migrate works on a connection of its own and has to create the
 * tables before the other calls can use them.
 */
#include "server/Database.h"

#include <pqxx/pqxx>

namespace server {

namespace {

// Each migration is fixed text and runs once, in order, inside one transaction with its version row.
const char* const kMigrations[] = {
    R"sql(
CREATE TABLE players (
  player_id text PRIMARY KEY,
  token_hash text NOT NULL UNIQUE,
  name text NOT NULL,
  collecting boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now());
CREATE SEQUENCE score_seq;
CREATE TABLE scores (
  leaderboard text NOT NULL,
  player_id text NOT NULL REFERENCES players (player_id),
  score bigint NOT NULL CHECK (score >= 0),
  seq bigint NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (leaderboard, player_id));
CREATE INDEX scores_rank ON scores (leaderboard, score DESC, seq);
CREATE TABLE posts (
  post_id text PRIMARY KEY,
  player_id text NOT NULL,
  received_at timestamptz NOT NULL DEFAULT now());
CREATE INDEX posts_received ON posts (received_at);
CREATE TABLE events (
  seq bigserial PRIMARY KEY,
  player_id text NOT NULL REFERENCES players (player_id),
  name text NOT NULL,
  parameters jsonb NOT NULL,
  recorded_at timestamptz NOT NULL DEFAULT now());
CREATE INDEX events_player ON events (player_id);
CREATE TABLE rate_counters (
  subject text NOT NULL,
  kind text NOT NULL,
  window_start bigint NOT NULL,
  hits integer NOT NULL,
  PRIMARY KEY (subject, kind, window_start));
)sql",
};

struct Statement {
  const char* name;
  const char* sql;
};

// Calls refer to these by name, so a name must match the text given to exec_prepared. Values
// travel as $n parameters, apart from the SQL. Score ranges include low and exclude high. rank_in
// counts the entries ahead of the given one: among 600, 500 (seq 3) and 500 (seq 7), the last has
// rank 2. A sequence number may be used up by a post that changes nothing, so seq has gaps and
// only its order matters.
const Statement kStatements[] = {
    {"health", "SELECT 1"},
    {"count_hit",
     "INSERT INTO rate_counters (subject, kind, window_start, hits) VALUES ($1, $2, $3, 1) "
     "ON CONFLICT (subject, kind, window_start) DO UPDATE SET hits = rate_counters.hits + 1 RETURNING hits"},
    {"create_player", "INSERT INTO players (player_id, token_hash, name) VALUES ($1, $2, $3)"},
    {"player_of_token", "SELECT player_id FROM players WHERE token_hash = $1"},
    {"name_of", "SELECT name FROM players WHERE player_id = $1"},
    {"rename", "UPDATE players SET name = $2 WHERE player_id = $1"},
    {"remember_post", "INSERT INTO posts (post_id, player_id) VALUES ($1, $2) ON CONFLICT DO NOTHING"},
    // Only a strictly better score replaces the stored one, so a tie keeps the earlier post.
    {"upsert_score",
     "INSERT INTO scores (leaderboard, player_id, score, seq) VALUES ($1, $2, $3, nextval('score_seq')) "
     "ON CONFLICT (leaderboard, player_id) DO UPDATE SET score = EXCLUDED.score, seq = EXCLUDED.seq, "
     "updated_at = now() WHERE EXCLUDED.score > scores.score"},
    {"entry_of",
     "SELECT s.player_id, p.name, s.score, s.seq, "
     "to_char(s.updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') "
     "FROM scores s JOIN players p ON p.player_id = s.player_id WHERE s.leaderboard = $1 AND s.player_id = "
     "$2"},
    {"rank_in",
     "SELECT count(*) FROM scores WHERE leaderboard = $1 AND score >= $4 AND score < $5 AND "
     "(score > $2 OR (score = $2 AND seq < $3))"},
    {"page",
     "SELECT s.player_id, p.name, s.score, s.seq, "
     "to_char(s.updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') "
     "FROM scores s JOIN players p ON p.player_id = s.player_id WHERE s.leaderboard = $1 AND s.score >= $2 "
     "AND "
     "s.score < $3 ORDER BY s.score DESC, s.seq LIMIT $4"},
    {"page_total", "SELECT count(*) FROM scores WHERE leaderboard = $1 AND score >= $2 AND score < $3"},
    {"set_collecting", "UPDATE players SET collecting = $2 WHERE player_id = $1"},
    {"is_collecting", "SELECT collecting FROM players WHERE player_id = $1"},
    {"record_event", "INSERT INTO events (player_id, name, parameters) VALUES ($1, $2, $3::jsonb)"},
    {"delete_events", "DELETE FROM events WHERE player_id = $1"},
    {"prune_posts", "DELETE FROM posts WHERE received_at < now() - make_interval(secs => $1)"},
    {"prune_counters", "DELETE FROM rate_counters WHERE window_start < $1"},
};

}  // namespace

// Wraps the pqxx connection so that its type is needed only in this file.
struct Database::Connection {
  explicit Connection(const std::string& url) : c(url) {}
  pqxx::connection c;
};

// One connection taken from the pool for the length of a scope; a connection that broke is not
// given back.
class Database::Lease {
public:
  // Idle, leased and missing connections together make up the number given to the constructor. An
  // idle one is taken first; otherwise a missing one is claimed and opened; with neither, the
  // caller waits until another lease ends.
  explicit Lease(Database& db) : db_(db) {
    std::unique_lock lock(db.mutex_);
    db.available_.wait(lock, [&] { return !db.idle_.empty() || db.missing_ > 0; });
    if (!db.idle_.empty()) {
      conn_ = std::move(db.idle_.back());
      db.idle_.pop_back();
      return;
    }
    db.missing_--;
    // Connecting can be slow, so it runs without the lock. The decrement above has already claimed
    // the place, so other threads cannot open more connections than allowed.
    lock.unlock();
    try {
      conn_ = db.Connect();
    } catch (...) {
      // A constructor that throws gets no destructor call, so the claimed place is given back here
      // and one waiting thread is woken to try it.
      std::lock_guard again(db.mutex_);
      db.missing_++;
      db.available_.notify_one();
      throw;
    }
  }
  // A broken or closed connection is dropped and its place counted as missing, so a later Lease
  // opens a fresh one and the pool recovers after an outage. Either way one place is free again,
  // hence the single wake-up.
  ~Lease() {
    std::lock_guard lock(db_.mutex_);
    if (conn_ && conn_->c.is_open() && !broken_)
      db_.idle_.push_back(std::move(conn_));
    else
      db_.missing_++;
    db_.available_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pqxx::connection& operator*() { return conn_->c; }
  void MarkBroken() { broken_ = true; }

private:
  Database& db_;
  std::unique_ptr<Connection> conn_;
  bool broken_ = false;
};

namespace {

// Runs `body` in one transaction on a leased connection; every database failure becomes a
// DatabaseError, and a broken connection is dropped from the pool.
template <class Lease, class Body>
auto InTransaction(Lease& lease, Body body) {
  try {
    // Destroying `w` without a commit rolls back, also when `body` throws. A body that writes must
    // therefore commit by itself; one that only reads may leave it out.
    pqxx::work w(*lease);
    return body(w);
  } catch (const pqxx::broken_connection& e) {
    lease.MarkBroken();
    throw DatabaseError(std::string("the database connection broke: ") + e.what());
  } catch (const pqxx::failure& e) {
    throw DatabaseError(std::string("the database refused the request: ") + e.what());
  }
}

}  // namespace

// Opens nothing: each place starts as missing and is filled by the first Lease that needs it.
// `connections` must be at least 1, or a Lease would wait forever.
Database::Database(std::string url, int connections) : url_(std::move(url)), missing_(connections) {}

Database::~Database() = default;

std::unique_ptr<Database::Connection> Database::Connect() {
  try {
    auto c = std::make_unique<Connection>(url_);
    // Prepared statements belong to one database session, so each new connection needs the full
    // set again.
    for (const Statement& s : kStatements) c->c.prepare(s.name, s.sql);
    return c;
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("the database cannot be reached: ") + e.what());
  }
}

// Brings the schema up to kSchemaVersion and returns the versions applied by this call, empty when
// there was nothing to do. They share one transaction, so a failure undoes them all and leaves the
// schema as it was.
std::vector<int> Database::Migrate(const std::string& url) {
  std::vector<int> applied;
  try {
    pqxx::connection c(url);
    {
      pqxx::work w(c);
      w.exec(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, "
          "applied_at timestamptz NOT NULL DEFAULT now())");
      // One migrator at a time, however many servers start at once.
      w.exec("LOCK TABLE schema_migrations IN EXCLUSIVE MODE");
      c.prepare("migrated", "SELECT 1 FROM schema_migrations WHERE version = $1");
      c.prepare("mark_migrated", "INSERT INTO schema_migrations (version) VALUES ($1)");
      // The lock lasts until the commit, so a second migrator reads the versions only after the
      // first has finished, and skips them. Versions count from 1 and the array from 0: version 1
      // is kMigrations[0]. A new migration needs both an array entry and a higher kSchemaVersion.
      for (int v = 1; v <= kSchemaVersion; ++v) {
        if (!w.exec_prepared("migrated", v).empty()) continue;
        w.exec(kMigrations[v - 1]);
        w.exec_prepared("mark_migrated", v);
        applied.push_back(v);
      }
      w.commit();
    }
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("migration failed: ") + e.what());
  }
  return applied;
}

bool Database::Reachable() {
  try {
    // Taking the lease may wait while all connections are in use, so a busy pool delays the
    // answer.
    Lease lease(*this);
    return InTransaction(lease, [](pqxx::work& w) { return !w.exec_prepared("health").empty(); });
  } catch (const DatabaseError&) {
    return false;
  }
}

Database::Counted Database::CountHit(const std::string& subject, const std::string& kind,
                                     long long windowStart, int limit) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    // The statement adds 1 and returns the new count in one step, and its row stays locked until
    // the transaction ends, so parallel hits are counted one after another. With a limit of 5, the
    // fifth hit sees 5 and passes; the sixth sees 6 and the count falls back to 5.
    auto hits = w.exec_prepared1("count_hit", subject, kind, windowStart)[0].as<long long>();
    if (hits > limit) return Counted::OverLimit;  // rolled back: a refused hit is not counted
    w.commit();
    return Counted::Allowed;
  });
}

Database::Counted Database::CreatePlayer(const std::string& playerId, const std::string& tokenHash,
                                         const std::string& name, const std::string& address,
                                         long long windowStart, int limit) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    // Count and insert share one transaction: a sign-in over the limit creates no player, and a
    // failed insert uses up no hit.
    auto hits = w.exec_prepared1("count_hit", address, "sign-in", windowStart)[0].as<long long>();
    if (hits > limit) return Counted::OverLimit;
    w.exec_prepared("create_player", playerId, tokenHash, name);
    w.commit();
    return Counted::Allowed;
  });
}

std::optional<std::string> Database::PlayerOfToken(const std::string& tokenHash) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) -> std::optional<std::string> {
    auto r = w.exec_prepared("player_of_token", tokenHash);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

std::optional<std::string> Database::NameOf(const std::string& playerId) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) -> std::optional<std::string> {
    auto r = w.exec_prepared("name_of", playerId);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

Database::Counted Database::Rename(const std::string& playerId, const std::string& name,
                                   long long windowStart, int limit) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    // Renames and posts are both counted under the player id. The kind keeps them apart, which is
    // needed because one numbers its windows in hours and the other in minutes.
    auto hits = w.exec_prepared1("count_hit", playerId, "rename", windowStart)[0].as<long long>();
    if (hits > limit) return Counted::OverLimit;
    w.exec_prepared("rename", playerId, name);
    w.commit();
    return Counted::Allowed;
  });
}

namespace {

// Reads columns by position, so entry_of and page both have to select player id, name, score, seq
// and time in this order.
Database::Entry RowToEntry(const pqxx::row& r) {
  return {r[0].as<std::string>(), r[1].as<std::string>(), r[2].as<long long>(), r[3].as<long long>(),
          r[4].as<std::string>()};
}

}  // namespace

// The hit, the post id and the score are committed together. If any step fails, the id is
// forgotten again and the client can send the same post once more.
Database::PostOutcome Database::PostScore(const std::string& leaderboard, const std::string& playerId,
                                          long long score, const std::string& postId, long long windowStart,
                                          int limit, Entry& entry) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    auto hits = w.exec_prepared1("count_hit", playerId, "post", windowStart)[0].as<long long>();
    if (hits > limit) return PostOutcome::OverLimit;
    // No affected row means the id is already there. Leaving without a commit also takes back the
    // hit, so a repeat uses up none of the minute's posts.
    if (w.exec_prepared("remember_post", postId, playerId).affected_rows() == 0) return PostOutcome::Replayed;
    w.exec_prepared("upsert_score", leaderboard, playerId, score);
    // Runs inside the transaction and so sees the upsert above. If the new score was not better,
    // the upsert changed nothing and this reads the older, higher or equal entry. `entry` is left
    // untouched for the other two outcomes.
    entry = RowToEntry(w.exec_prepared1("entry_of", leaderboard, playerId));
    w.commit();
    return PostOutcome::Stored;
  });
}

std::optional<Database::Entry> Database::EntryOf(const std::string& leaderboard,
                                                 const std::string& playerId) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) -> std::optional<Entry> {
    auto r = w.exec_prepared("entry_of", leaderboard, playerId);
    if (r.empty()) return std::nullopt;
    return RowToEntry(r[0]);
  });
}

// Score and seq come from an earlier read in its own transaction, so a score posted in between can
// already count towards the rank.
long long Database::RankIn(const std::string& leaderboard, long long score, long long seq, long long low,
                           long long high) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    return w.exec_prepared1("rank_in", leaderboard, score, seq, low, high)[0].as<long long>();
  });
}

std::vector<Database::Entry> Database::Page(const std::string& leaderboard, long long low, long long high,
                                            int limit, long long& total) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    std::vector<Entry> out;
    for (const auto& row : w.exec_prepared("page", leaderboard, low, high, limit))
      out.push_back(RowToEntry(row));
    // Counts the whole range, while the rows above stop at `limit`: a tier of 250 players with
    // limit 10 gives 10 rows and a total of 250.
    total = w.exec_prepared1("page_total", leaderboard, low, high)[0].as<long long>();
    return out;
  });
}

void Database::SetCollecting(const std::string& playerId, bool collecting) {
  Lease lease(*this);
  InTransaction(lease, [&](pqxx::work& w) {
    w.exec_prepared("set_collecting", playerId, collecting);
    w.commit();
    return 0;
  });
}

int Database::RecordEvents(const std::string& playerId, const std::vector<EventRow>& events) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    auto on = w.exec_prepared("is_collecting", playerId);
    // An unknown player and one with collecting off are treated alike: nothing is stored and the
    // result is 0. Reading the flag here means callers need not check it.
    if (on.empty() || !on[0][0].as<bool>()) return 0;
    // One insert that fails throws and rolls back the others, so the list is stored as a whole or
    // not at all.
    for (const EventRow& e : events) w.exec_prepared("record_event", playerId, e.name, e.parametersJson);
    w.commit();
    return static_cast<int>(events.size());
  });
}

// Returns how many events were removed, 0 when there were none. The collecting flag stays as it
// is, so new events can still be stored afterwards.
long long Database::DeleteEvents(const std::string& playerId) {
  Lease lease(*this);
  return InTransaction(lease, [&](pqxx::work& w) {
    auto n = static_cast<long long>(w.exec_prepared("delete_events", playerId).affected_rows());
    w.commit();
    return n;
  });
}

void Database::Prune(long long olderThanSeconds, long long windowsBefore) {
  Lease lease(*this);
  InTransaction(lease, [&](pqxx::work& w) {
    // make_interval takes its seconds as a double, hence the cast.
    w.exec_prepared("prune_posts", static_cast<double>(olderThanSeconds));
    w.exec_prepared("prune_counters", windowsBefore);
    w.commit();
    return 0;
  });
}

}  // namespace server
