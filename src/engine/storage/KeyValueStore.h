#pragma once
// The device store: a flat map from string keys to one 32-bit int or 32-bit float each, kept in a
// SQLite file in the player's data folder (see DataPaths). It holds progress and settings, so the
// rules are strict:
//
// - A Set that returns true is committed (WAL journal, synchronous=NORMAL): a crash or kill of the
//   process right after it never loses it. A power cut may lose the last few writes but never
//   damages the file. A write waits up to the busy timeout (3 s) for another program's lock.
// - A Set that returns false did not reach the file. With FailedWrites::Keep (the game) the value
//   still stands: every read sees it, and the store writes it later, before the next Set and from
//   RetryUnsaved, until it is saved. The first failure of a spell is logged as an error saying what
//   happened and what to do, later ones are not, and a line says when saving works again. While
//   writes wait, retries do not wait for locks, so a held lock cannot stall every frame. Values
//   still waiting when the store closes get one last try; if that fails too the error names how
//   many were lost. With FailedWrites::Report (the store command) a failed write is logged and
//   forgotten: the caller reports it and stops.
// - Each key holds exactly one type and the last write decides it: SetFloat on a key that held an
//   int replaces it with a float, and the other way round.
// - Reading across types converts: GetInt on a float key returns the value truncated toward zero
//   (saturating at the int range, NaN never occurs because SetFloat refuses it); GetFloat on an int
//   key returns the int converted to float (exact up to 2^24 in magnitude).
// - Get and Set never throw. A failed read logs an error and returns the default.
//
// Open tells damage from trouble. Only a file SQLite itself calls damaged (corrupt, not a
// database, failing `PRAGMA integrity_check`) or one that is some other program's database (tables
// but no store version, a version below ours, our version without exactly our one table in
// exactly our layout: no other tables, indexes or triggers) is renamed aside to
// `<name>.corrupt-YYYYMMDD-HHMMSS` (UTC, with `-2`, `-3`, ... if taken) together with its -wal and
// -shm companions; a warning names both paths, and a fresh store starts in its place. Nothing is
// deleted and the file and its WAL keep their bytes (the -shm is an index SQLite may rebuild).
// Everything else leaves the file exactly where it is and throws std::runtime_error naming the
// path, what happened and what to do: a full disk or I/O error, a lock another program holds, a
// file or folder that is read-only or cannot be opened, a path that is a folder, and a store
// written by a newer build (user_version above kSchemaVersion), which an older build must never
// touch.
//
// A new store is set up inside one BEGIN IMMEDIATE transaction that looks again at the file once it
// holds the lock, so two programs starting on a fresh folder at once end up sharing one store:
// the second finds the first's table and uses it, it never moves it aside.
//
// Keys are always bound as SQL parameters, so quotes or SQL text in a key are stored verbatim; keys
// are compared byte for byte.
// Ownership: the store owns its connection and its prepared statements (one upsert per value type,
// one lookup, one listing, one erase) for its whole life, and the writes that wait to be saved.
// Main thread only; there is no locking.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  // Version written to PRAGMA user_version when the kv table is created.
  static constexpr int kSchemaVersion = 1;
  // How long a write, or opening, waits for another program's lock.
  static constexpr std::chrono::milliseconds kBusyTimeout{3000};
  // How often RetryUnsaved tries again while writes wait to be saved.
  static constexpr std::chrono::seconds kRetryInterval{2};

  enum class FailedWrites {
    Keep,    // kept in memory, seen by reads and saved later (the game)
    Report,  // logged and forgotten; the caller reports the failure (the store command)
  };
  struct Options {
    FailedWrites failedWrites = FailedWrites::Keep;
    std::chrono::milliseconds busyTimeout = kBusyTimeout;
  };

  struct Entry {
    enum Type { Int, Float };
    std::string key;
    Type type = Int;
    int intValue = 0;      // meaningful when type == Int
    float floatValue = 0;  // meaningful when type == Float
  };

  // Opens or creates the store at `file`, as described above.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, const Options& options);
  // A private store that lives only as long as the object; for tests and tools.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  // Where a damaged `file` is moved at time `now`: `<name>.corrupt-YYYYMMDD-HHMMSS` in UTC beside
  // it, with a `-2`, `-3`, ... suffix while that name (or its -wal/-shm companion) is taken.
  static std::filesystem::path AsidePath(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point now);

  // Saves what still waits (one last try) before closing.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  bool HasKey(std::string_view key) const;

  // True when the value is committed; see above for what happens to one that is not.
  bool SetInt(std::string_view key, int value);
  // NaN is refused (logged as an error, the old value stays, false); infinities are stored.
  bool SetFloat(std::string_view key, float value);

  // Erases every key (the development command), also those waiting to be saved; true when the
  // erase is committed. On failure nothing changes.
  bool DeleteAll();

  // Tries again to save the writes that wait, at most once per kRetryInterval of `now` (the frame
  // loop calls it every frame). True when nothing waits any more.
  bool RetryUnsaved(std::chrono::steady_clock::time_point now);
  // How many keys hold a value that is not saved yet.
  size_t UnsavedCount() const { return unsaved_.size(); }

  // Every entry, sorted by key bytes (the order std::string compares in), waiting writes included;
  // for `store dump`. When `complete` is given it is set to false if reading failed part way.
  std::vector<Entry> All(bool* complete = nullptr) const;

  // The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  KeyValueStore(sqlite3* db, std::filesystem::path file, const Options& options);
  // One attempt at a usable store. Returns null and fills `damage` when the file is damaged or
  // foreign (the caller moves it aside); throws std::runtime_error for every other failure.
  static std::unique_ptr<KeyValueStore> TryOpen(const std::filesystem::path& file, bool inMemory,
                                                const Options& options, std::string& damage);
  // The file's PRAGMA user_version without writing; throws for a store of a newer build or for
  // trouble that is not damage, and returns -1 for damage.
  int ReadVersion() const;
  // Under the write lock: adopts a store another program has just set up, or creates the kv table
  // in a database with no tables. Returns an empty string or why the file is not a usable store
  // (some other program's database); throws as ReadVersion does.
  std::string SetUpUnderLock();
  // Whether the file holds exactly our table with exactly our layout (without writing); empty
  // string or why not.
  std::string CheckLayout() const;
  // Prepares the statements the store keeps; returns an empty string or the SQLite error.
  std::string PrepareStatements();
  // Steps the kept upsert for one entry; SQLITE_OK or the failing result code.
  int Upsert(const Entry& entry);
  // A Set: writes at once, or joins the writes that wait; handles and logs a failure as above.
  bool Write(Entry entry);
  // Saves every waiting write in one transaction; `wait` decides whether it may wait for a lock.
  // True when nothing waits any more; otherwise `error` (when given) says why.
  bool SaveUnsaved(bool wait, std::string* error);
  // Text naming the store in messages.
  std::string Name() const;

  struct Lookup {
    bool found = false;
    Entry::Type type = Entry::Int;
    int intValue = 0;
    double floatValue = 0;
  };
  Lookup Find(std::string_view key) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  Options options_;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setFloat_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Writes that did not reach the file yet, by key; only with FailedWrites::Keep.
  std::map<std::string, Entry, std::less<>> unsaved_;
  std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace engine
