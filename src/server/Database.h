#pragma once
// The server's PostgreSQL access: a fixed pool of connections (one per request thread), each with
// every statement prepared once when it connects. Every value reaches the database as a parameter
// of a prepared statement; no SQL text is ever built from input. Migrations are the one place that
// runs fixed DDL text.
//
// Threads: any request thread may call any operation; each takes a connection from the pool for
// the length of one transaction. A broken connection is dropped and opened again on next use.
// Failures throw DatabaseError, which the API turns into 503.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Database {
public:
  static constexpr int kSchemaVersion = 1;

  struct Entry {
    std::string playerId;
    std::string name;
    long long score = 0;
    long long seq = 0;
    std::string updatedAt;  // ISO 8601, UTC
  };
  struct EventRow {
    std::string name;
    std::string parametersJson;
  };
  enum class Counted { Allowed, OverLimit };
  enum class PostOutcome { Stored, OverLimit, Replayed };

  Database(std::string url, int connections);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Applies every migration not yet applied; returns the versions applied now (none when current).
  static std::vector<int> Migrate(const std::string& url);

  bool Reachable();

  // Counts one hit of `kind` for `subject` in the window starting at `windowStart` (s) and
  // reports whether the count is within `limit`; a refused hit is not counted.
  Counted CountHit(const std::string& subject, const std::string& kind, long long windowStart, int limit);
  // Creates a player after counting the sign-in against its address.
  Counted CreatePlayer(const std::string& playerId, const std::string& tokenHash, const std::string& name,
                       const std::string& address, long long windowStart, int limit);
  std::optional<std::string> PlayerOfToken(const std::string& tokenHash);
  std::optional<std::string> NameOf(const std::string& playerId);
  Counted Rename(const std::string& playerId, const std::string& name, long long windowStart, int limit);
  // One post in one transaction: the rate count, the post id (refused when seen), the best score;
  // `entry` is the player's entry after it when Stored.
  PostOutcome PostScore(const std::string& leaderboard, const std::string& playerId, long long score,
                        const std::string& postId, long long windowStart, int limit, Entry& entry);
  std::optional<Entry> EntryOf(const std::string& leaderboard, const std::string& playerId);
  // Place of an entry among the scores in [low, high) (0-based).
  long long RankIn(const std::string& leaderboard, long long score, long long seq, long long low,
                   long long high);
  std::vector<Entry> Page(const std::string& leaderboard, long long low, long long high, int limit,
                          long long& total);
  void SetCollecting(const std::string& playerId, bool collecting);
  // Stores the events when the player's collection is started; returns how many were stored.
  int RecordEvents(const std::string& playerId, const std::vector<EventRow>& events);
  long long DeleteEvents(const std::string& playerId);
  // Drops post ids older than `olderThanSeconds` and rate windows that ended before `windowsBefore`.
  void Prune(long long olderThanSeconds, long long windowsBefore);

private:
  class Lease;
  struct Connection;  // one pqxx connection with its prepared statements
  std::unique_ptr<Connection> Connect();

  std::string url_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int missing_ = 0;  // connections to open on demand
};

}  // namespace server
