#pragma once
// The device store: a flat map from string keys to one 32-bit int or 32-bit float each, kept in a
// SQLite file in the player's data folder (see DataPaths). It holds progress and settings, so the
// rules are strict:
//
// - Every Set is committed before it returns (WAL journal, synchronous=NORMAL): a crash or kill of
//   the process right after a Set never loses it. A power cut may lose the last few writes but
//   never damages the file.
// - Each key holds exactly one type and the last write decides it: SetFloat on a key that held an
//   int replaces it with a float, and the other way round.
// - Reading across types converts: GetInt on a float key returns the value truncated toward zero
//   (saturating at the int range, NaN never occurs because SetFloat refuses it); GetFloat on an int
//   key returns the int converted to float (exact up to 2^24 in magnitude).
// - Get and Set never throw. A SQLite failure while saving is logged as an error naming the key and
//   the value is simply not saved; a failed read logs an error and returns the default.
// - Open recovers from a damaged file: a store that cannot be opened, is not a database, fails
//   `PRAGMA quick_check`, or has a layout this build does not know is renamed aside to
//   `<name>.corrupt-YYYYMMDD-HHMMSS` (UTC, with `-2`, `-3`, ... if taken) together with its -wal
//   and -shm companions, a warning names both paths, and a fresh store starts in its place. Nothing
//   is deleted and the file and its WAL keep their bytes (the -shm is an index SQLite may rebuild).
//   An empty database (no tables, e.g. a zero-byte file) is simply initialised; a database with
//   other tables, or a schema version other than kSchemaVersion, is moved aside, never migrated.
//   Open throws std::runtime_error naming the path only when no usable store can be had at all: the
//   fresh store cannot be created (folder missing or not writable), the damaged file cannot be
//   moved, the path is a folder, the file is read-only, or another program holds it locked.
//
// Keys are always bound as SQL parameters, so quotes or SQL text in a key are stored verbatim; keys
// are compared byte for byte.
// Ownership: the store owns its connection and its prepared statements (one upsert per value type,
// one lookup, one listing, one erase) for its whole life. Main thread only; there is no locking.
#include <chrono>
#include <filesystem>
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

  struct Entry {
    enum Type { Int, Float };
    std::string key;
    Type type = Int;
    int intValue = 0;      // meaningful when type == Int
    float floatValue = 0;  // meaningful when type == Float
  };

  // Opens or creates the store at `file`, recovering from a damaged file as described above.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  // A private store that lives only as long as the object; for tests and tools.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  // Where a damaged `file` is moved at time `now`: `<name>.corrupt-YYYYMMDD-HHMMSS` in UTC beside
  // it, with a `-2`, `-3`, ... suffix while that name (or its -wal/-shm companion) is taken.
  static std::filesystem::path AsidePath(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point now);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  // NaN is refused (logged as an error, the old value stays); infinities are stored as given.
  void SetFloat(std::string_view key, float value);

  // Erases every key (the development command); committed before it returns.
  void DeleteAll();

  // Every entry, sorted by key bytes (the order std::string compares in); for `store dump`.
  std::vector<Entry> All() const;

  // The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  KeyValueStore(sqlite3* db, std::filesystem::path file);
  // One attempt at a usable store. Returns null and fills `damage` when the file is damaged or
  // foreign (the caller moves it aside); throws std::runtime_error when moving it would not help.
  static std::unique_ptr<KeyValueStore> TryOpen(const std::filesystem::path& file, bool inMemory,
                                                std::string& damage);
  // Judges the schema without writing: returns an empty string (with `empty` set when the database
  // has no tables yet and the kv table must be created) or why the file is not a usable store.
  std::string CheckSchema(bool& empty) const;
  // Prepares the statements the store keeps; returns an empty string or the SQLite error.
  std::string PrepareStatements();
  // Steps an upsert whose value is already bound; returns an empty string or the SQLite error.
  std::string Upsert(sqlite3_stmt* statement, std::string_view key);

  struct Lookup {
    bool found = false;
    Entry::Type type = Entry::Int;
    int intValue = 0;
    double floatValue = 0;
  };
  Lookup Find(std::string_view key) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setFloat_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
