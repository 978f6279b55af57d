#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long a statement waits for another connection's lock before giving up. The store is used from
// the main thread, so this bounds the worst frame stall when some other program holds the file.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateTable =
    "CREATE TABLE kv("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1)), "
    "ival INTEGER, "
    "fval REAL) WITHOUT ROWID";

// Companion files SQLite keeps beside the database. They travel with it when it is moved aside: a
// stale WAL left next to a fresh store would be replayed into it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

[[noreturn]] void ThrowInUse(const fs::path& file) {
  throw std::runtime_error(fmt::format(
      "Device store {} is locked by another program (is the game already running?); close it and "
      "start again",
      file.string()));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Runs a statement that yields at most one row and returns its first column as text.
// Returns the SQLite result code; `text` is empty when there was no row.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
  text.clear();
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (t != nullptr) text = t;
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

// quick_check reports every problem in one text; the first real one is enough for the log.
std::string FirstProblem(std::string_view report) {
  std::vector<std::string_view> problems;
  while (!report.empty()) {
    const size_t end = std::min(report.find('\n'), report.size());
    const std::string_view line = report.substr(0, end);
    if (!line.empty() && !line.starts_with("***")) problems.push_back(line);
    report.remove_prefix(std::min(end + 1, report.size()));
  }
  if (problems.empty()) return "unknown problem";
  std::string text = EscapeForLog(problems.front());
  if (problems.size() > 1) text += fmt::format(" and {} more problems", problems.size() - 1);
  return text;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Binds `key` without copying; the guard below resets the statement before the view can dangle.
int BindKey(sqlite3_stmt* st, std::string_view key) {
  return sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a kept statement reset and unbound whichever way the call using it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* st) : st_(st) {}
  ~StatementUse() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* st_;
};

int ClampToInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

int TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return INT_MAX;
  if (v < -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

void MoveAside(const fs::path& file, const fs::path& aside) {
  auto move = [&](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      throw std::runtime_error(fmt::format(
          "Device store {} is unreadable and could not be moved aside to {}: {}; move or delete it "
          "by hand",
          file.string(), to.string(), ec.message()));
    }
  };
  // Companions first: if the main file were moved but its WAL stayed, the fresh store would adopt
  // the old log.
  for (const char* suffix : kCompanions) {
    const fs::path from = WithSuffix(file, suffix);
    if (Exists(from)) move(from, WithSuffix(aside, suffix));
  }
  if (Exists(file)) move(file, aside);
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

KeyValueStore::~KeyValueStore() {
  for (sqlite3_stmt* st : {setInt_, setFloat_, find_, all_, deleteAll_}) sqlite3_finalize(st);
  sqlite3_close(db_);
}

fs::path KeyValueStore::AsidePath(const fs::path& file, std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = file.filename().string() + ".corrupt-" + stamp;
  auto taken = [](const fs::path& p) {
    if (Exists(p)) return true;
    for (const char* suffix : kCompanions) {
      if (Exists(WithSuffix(p, suffix))) return true;
    }
    return false;
  };
  fs::path candidate = file.parent_path() / base;
  for (int n = 2; taken(candidate); ++n)
    candidate = file.parent_path() / fmt::format("{}-{}", base, n);
  return candidate;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    throw std::runtime_error(fmt::format(
        "Device store {} is a folder, not a file; move it away or choose another data folder",
        file.string()));
  }
  const bool existed = Exists(file);

  std::string damage;
  if (auto store = TryOpen(file, false, damage)) return store;
  if (!existed) {
    throw std::runtime_error(fmt::format(
        "Could not create the device store {}: {}; check that the folder exists and is writable",
        file.string(), damage));
  }

  const fs::path aside = AsidePath(file, std::chrono::system_clock::now());
  MoveAside(file, aside);
  Log::Warning("Device store {} was unreadable ({}); kept it as {} and started a fresh one",
               file.string(), damage, aside.string());

  std::string freshDamage;
  if (auto store = TryOpen(file, false, freshDamage)) return store;
  throw std::runtime_error(fmt::format(
      "Could not create a fresh device store {} after moving the old one to {}: {}; check that the "
      "folder is writable",
      file.string(), aside.string(), freshDamage));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  std::string damage;
  auto store = TryOpen({}, true, damage);
  if (!store) throw std::runtime_error("Could not create an in-memory device store: " + damage);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::TryOpen(const fs::path& file, bool inMemory,
                                                      std::string& damage) {
  sqlite3* db = nullptr;
  const std::string name = inMemory ? std::string(":memory:") : file.string();
  const int openRc =
      sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (openRc != SQLITE_OK) {
    damage = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(openRc);
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection and closes it on every way out.
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, inMemory ? fs::path() : file));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is judged usable, closing must not fold its WAL into it or delete the WAL:
  // a damaged store is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // A failed step: a lock held elsewhere is not damage (moving a live store aside would lose it).
  auto damaged = [&]() -> std::unique_ptr<KeyValueStore> {
    if (!inMemory && IsBusy(sqlite3_extended_errcode(db))) ThrowInUse(file);
    damage = sqlite3_errmsg(db);
    return nullptr;
  };
  std::string result;
  if (!inMemory) {
    // SQLite quietly falls back to read-only when the file is not writable; every Set would then
    // fail, and moving the file aside would not fix it.
    if (sqlite3_db_readonly(db, "main") == 1) {
      throw std::runtime_error(fmt::format(
          "Device store {} is read-only; make it writable or choose another data folder",
          file.string()));
    }
    if (QueryText(db, "PRAGMA quick_check", result) != SQLITE_OK) return damaged();
    if (result != "ok") {
      damage = "integrity check failed: " + FirstProblem(result);
      return nullptr;
    }
  }
  // An existing store is judged whole (schema version, then the kept statements against its
  // table) before anything is written, so a file that is moved aside keeps exactly its bytes.
  bool empty = false;
  damage = store->CheckSchema(empty);
  if (damage.empty() && !empty) damage = store->PrepareStatements();
  if (!damage.empty()) {
    if (!inMemory && IsBusy(sqlite3_extended_errcode(db))) ThrowInUse(file);
    return nullptr;
  }
  if (!inMemory) {
    if (QueryText(db, "PRAGMA journal_mode=WAL", result) != SQLITE_OK) return damaged();
    if (result != "wal") {
      Log::Warning(
          "Device store {} could not use write-ahead logging (journal mode {}); saving "
          "still works but is slower",
          file.string(), result);
    }
    if (Exec(db, "PRAGMA synchronous=NORMAL") != SQLITE_OK) return damaged();
  }
  if (empty) {
    const std::string setUp = fmt::format("BEGIN IMMEDIATE; {}; PRAGMA user_version={}; COMMIT",
                                          kCreateTable, kSchemaVersion);
    if (Exec(db, setUp.c_str()) != SQLITE_OK) {
      auto failed = damaged();
      Exec(db, "ROLLBACK");
      return failed;
    }
    damage = store->PrepareStatements();
    if (!damage.empty()) return nullptr;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Log::Debug("Device store {} opened", inMemory ? std::string("(in memory)") : file.string());
  return store;
}

std::string KeyValueStore::CheckSchema(bool& empty) const {
  empty = false;
  std::string text;
  if (QueryText(db_, "PRAGMA user_version", text) != SQLITE_OK) return sqlite3_errmsg(db_);
  const int version = std::atoi(text.c_str());
  if (version == kSchemaVersion) return {};  // the kept statements check the table itself
  if (version != 0) {
    return fmt::format("its schema version {} is not one this build knows ({})", version,
                       kSchemaVersion);
  }
  // Version 0 is a database nobody has set up as a store. Only an empty one is adopted; the tables
  // of some other program stay untouched in the file that is moved aside.
  if (QueryText(db_, "SELECT count(*) FROM sqlite_master", text) != SQLITE_OK) {
    return sqlite3_errmsg(db_);
  }
  if (text != "0") return "it holds tables that are not a device store";
  empty = true;
  return {};
}

std::string KeyValueStore::PrepareStatements() {
  struct Kept {
    sqlite3_stmt** target;
    const char* sql;
  };
  const Kept kept[] = {
      {&setInt_,
       "INSERT INTO kv(key, type, ival, fval) VALUES(?1, 0, ?2, NULL) ON CONFLICT(key) DO UPDATE "
       "SET type = excluded.type, ival = excluded.ival, fval = excluded.fval"},
      {&setFloat_,
       "INSERT INTO kv(key, type, ival, fval) VALUES(?1, 1, NULL, ?2) ON CONFLICT(key) DO UPDATE "
       "SET type = excluded.type, ival = excluded.ival, fval = excluded.fval"},
      {&find_, "SELECT type, ival, fval FROM kv WHERE key = ?1"},
      {&all_, "SELECT key, type, ival, fval FROM kv ORDER BY key"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  for (const Kept& k : kept) {
    if (sqlite3_prepare_v3(db_, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.target, nullptr) !=
        SQLITE_OK) {
      return sqlite3_errmsg(db_);
    }
  }
  return {};
}

KeyValueStore::Lookup KeyValueStore::Find(std::string_view key) const {
  Lookup found;
  StatementUse use(find_);
  int rc = BindKey(find_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(find_);
  if (rc == SQLITE_ROW) {
    found.found = true;
    found.type = sqlite3_column_int(find_, 0) == 1 ? Entry::Float : Entry::Int;
    found.intValue = ClampToInt(sqlite3_column_int64(find_, 1));
    found.floatValue = sqlite3_column_double(find_, 2);
  } else if (rc != SQLITE_DONE) {
    Log::Error("Device store could not read key '{}': {}", EscapeForLog(key), sqlite3_errmsg(db_));
  }
  return found;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const Lookup v = Find(key);
  if (!v.found) return defaultValue;
  return v.type == Entry::Int ? v.intValue : TruncateToInt(v.floatValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const Lookup v = Find(key);
  if (!v.found) return defaultValue;
  return v.type == Entry::Float ? static_cast<float>(v.floatValue) : static_cast<float>(v.intValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key).found; }

std::string KeyValueStore::Upsert(sqlite3_stmt* statement, std::string_view key) {
  StatementUse use(statement);
  int rc = BindKey(statement, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  sqlite3_bind_int(setInt_, 2, value);
  if (const std::string error = Upsert(setInt_, key); !error.empty()) {
    Log::Error("Device store could not save int {} for key '{}': {}", value, EscapeForLog(key),
               error);
  }
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("Device store refused to save NaN for key '{}'; the old value stays",
               EscapeForLog(key));
    return;
  }
  sqlite3_bind_double(setFloat_, 2, static_cast<double>(value));
  if (const std::string error = Upsert(setFloat_, key); !error.empty()) {
    Log::Error("Device store could not save float {} for key '{}': {}", value, EscapeForLog(key),
               error);
  }
}

void KeyValueStore::DeleteAll() {
  StatementUse use(deleteAll_);
  if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
    Log::Error("Device store could not erase its keys: {}", sqlite3_errmsg(db_));
    return;
  }
  Log::Info("Device store erased ({} keys)", sqlite3_changes(db_));
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
  std::vector<Entry> entries;
  StatementUse use(all_);
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    Entry e;
    const auto* text = static_cast<const char*>(sqlite3_column_blob(all_, 0));
    e.key.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0)));
    e.type = sqlite3_column_int(all_, 1) == 1 ? Entry::Float : Entry::Int;
    if (e.type == Entry::Int) {
      e.intValue = ClampToInt(sqlite3_column_int64(all_, 2));
    } else {
      e.floatValue = static_cast<float>(sqlite3_column_double(all_, 3));
    }
    entries.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE)
    Log::Error("Device store could not list its keys: {}", sqlite3_errmsg(db_));
  return entries;
}

}  // namespace engine
