#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The store's one table. SQLite keeps the creating statement, less its IF NOT EXISTS, as the
// table's text in sqlite_master: a file whose text differs was not laid out by this game.
constexpr const char* kTableLayout =
    "kv("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1)), "
    "ival INTEGER, "
    "fval REAL) WITHOUT ROWID";

// Companion files SQLite keeps beside the database. They travel with it when it is moved aside: a
// stale WAL left next to a fresh store would be replayed into it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

int Primary(int rc) { return rc & 0xff; }

bool IsBusy(int rc) { return Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED; }

// The two answers SQLite gives about the file itself; every other failure is about the disk, the
// folder, another program or memory, and moving the file aside would not mend it.
bool IsDamage(int rc) { return Primary(rc) == SQLITE_CORRUPT || Primary(rc) == SQLITE_NOTADB; }

// What a failed result code means for the player, and what they can do about it.
struct Trouble {
  std::string cause;
  std::string remedy;
};

Trouble Explain(int rc, int systemErrno) {
  const int primary = Primary(rc);
  if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
    return {"the disk is full", "Free some space on that disk"};
  if (IsBusy(rc)) {
    return {"another program holds the store locked",
            "Close the other program (is the game already running?)"};
  }
  if (primary == SQLITE_READONLY) {
    return {"the file or its folder is read-only", "Make them writable or choose another data folder"};
  }
  if (primary == SQLITE_IOERR) {
    return {systemErrno != 0
                ? fmt::format("the disk could not be read or written: {}", std::strerror(systemErrno))
                : std::string("the disk could not be read or written"),
            "Check the disk and its free space"};
  }
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH) {
    return {systemErrno != 0 ? std::string(std::strerror(systemErrno)) : std::string("no access"),
            "Check that the folder exists and is writable, or choose another data folder"};
  }
  if (primary == SQLITE_NOMEM) return {"out of memory", "Close other programs"};
  if (IsDamage(rc)) {
    return {"the file is damaged",
            "Quit and start again: a damaged store is kept aside and a fresh one started"};
  }
  return {"", "Try again"};
}

// "message (cause)" for a failure of `db`'s last call.
std::string Describe(sqlite3* db, const Trouble& trouble) {
  std::string text = sqlite3_errmsg(db);
  if (!trouble.cause.empty()) text += " (" + trouble.cause + ")";
  return text;
}

[[noreturn]] void ThrowInUse(const fs::path& file) {
  throw std::runtime_error(
      fmt::format("Device store {} is locked by another program (is the game already running?); close it and "
                  "start again",
                  file.string()));
}

// Turns the last failure of `db` while opening into the exception Open promises, unless SQLite
// said the file itself is damaged; then it returns and the caller moves the file aside.
void ThrowUnlessDamage(sqlite3* db, const fs::path& file) {
  const int rc = sqlite3_extended_errcode(db);
  if (IsDamage(rc)) return;
  if (IsBusy(rc)) ThrowInUse(file);
  const Trouble trouble = Explain(rc, sqlite3_system_errno(db));
  throw std::runtime_error(
      fmt::format("Device store {} could not be opened: {}; it was left as it is. {} and start again",
                  file.string(), Describe(db, trouble), trouble.remedy));
}

[[noreturn]] void ThrowNewer(const fs::path& file, int version) {
  throw std::runtime_error(fmt::format(
      "Device store {}: this save was written by a newer version of the game (format {}); update, "
      "or use --data-dir",
      file.string(), version));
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

// integrity_check reports every problem in one text; the first real one is enough for the log.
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

// Leaving the rollback journal needs the file to itself. When another program reads it at that
// moment (two first starts on one folder), SQLite answers "busy" at once instead of calling the
// busy handler, since waiting on a reader that waits on us could deadlock; so the switch is tried
// again here, for as long as a write would wait.
int SwitchToWal(sqlite3* db, std::chrono::milliseconds patience, std::string& mode) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (!IsBusy(rc) || std::chrono::steady_clock::now() >= deadline) return rc;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Ends a transaction left open on the way out of a failed step (a no-op once it is committed).
class RollbackUnlessDone {
 public:
  explicit RollbackUnlessDone(sqlite3* db) : db_(db) {}
  ~RollbackUnlessDone() {
    if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
  }
  RollbackUnlessDone(const RollbackUnlessDone&) = delete;
  RollbackUnlessDone& operator=(const RollbackUnlessDone&) = delete;

 private:
  sqlite3* db_;
};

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

// "int 2 for key 'coins'" for messages.
std::string WhatIsSaved(const KeyValueStore::Entry& e) {
  return e.type == KeyValueStore::Entry::Int
             ? fmt::format("int {} for key '{}'", e.intValue, EscapeForLog(e.key))
             : fmt::format("float {} for key '{}'", e.floatValue, EscapeForLog(e.key));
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

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file, const Options& options)
    : db_(db), file_(std::move(file)), options_(options) {}

KeyValueStore::~KeyValueStore() {
  if (!unsaved_.empty()) {
    const size_t waiting = unsaved_.size();
    std::string error;
    if (!SaveUnsaved(true, &error)) {
      Log::Error("Device store {} closed with {} value(s) it could not save: {}", Name(), waiting, error);
    }
  }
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
  for (int n = 2; taken(candidate); ++n) candidate = file.parent_path() / fmt::format("{}-{}", base, n);
  return candidate;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) { return Open(file, Options{}); }

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, const Options& options) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    throw std::runtime_error(
        fmt::format("Device store {} is a folder, not a file; move it away or choose another data folder",
                    file.string()));
  }
  const bool existed = Exists(file);

  std::string damage;
  if (auto store = TryOpen(file, false, options, damage)) return store;
  if (!existed) {
    throw std::runtime_error(
        fmt::format("Could not create the device store {}: {}; check that the folder exists and is writable",
                    file.string(), damage));
  }

  const fs::path aside = AsidePath(file, std::chrono::system_clock::now());
  MoveAside(file, aside);
  Log::Warning("Device store {} was unreadable ({}); kept it as {} and started a fresh one", file.string(),
               damage, aside.string());

  std::string freshDamage;
  if (auto store = TryOpen(file, false, options, freshDamage)) return store;
  throw std::runtime_error(fmt::format(
      "Could not create a fresh device store {} after moving the old one to {}: {}; check that the "
      "folder is writable",
      file.string(), aside.string(), freshDamage));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  std::string damage;
  auto store = TryOpen({}, true, Options{}, damage);
  if (!store) throw std::runtime_error("Could not create an in-memory device store: " + damage);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::TryOpen(const fs::path& file, bool inMemory,
                                                      const Options& options, std::string& damage) {
  sqlite3* db = nullptr;
  const std::string name = inMemory ? std::string(":memory:") : file.string();
  const int openRc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (openRc != SQLITE_OK) {
    // Opening only finds the file; it never reads it, so this is never damage.
    const std::string what = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(openRc);
    const Trouble trouble = Explain(openRc, db != nullptr ? sqlite3_system_errno(db) : 0);
    sqlite3_close(db);
    throw std::runtime_error(fmt::format(
        "Device store {} could not be opened: {}{}; it was left as it is. {} and start again", file.string(),
        what, trouble.cause.empty() ? "" : " (" + trouble.cause + ")", trouble.remedy));
  }
  // From here the store owns the connection and closes it on every way out.
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, inMemory ? fs::path() : file, options));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
  // Until the file is judged usable, closing must not fold its WAL into it or delete the WAL:
  // a damaged store is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // A failed step: only damage returns; everything else throws.
  auto damaged = [&]() -> std::unique_ptr<KeyValueStore> {
    ThrowUnlessDamage(db, file);
    damage = sqlite3_errmsg(db);
    return nullptr;
  };
  std::string result;
  if (!inMemory) {
    // The full check, not quick_check: only it finds keys out of order, which leave a key listed
    // but never found.
    if (QueryText(db, "PRAGMA integrity_check", result) != SQLITE_OK) return damaged();
    if (result != "ok") {
      damage = "integrity check failed: " + FirstProblem(result);
      return nullptr;
    }
    // SQLite quietly falls back to read-only when the file is not writable, or (known once the
    // first page is read) when its header asks for a newer SQLite to write it; every Set would
    // then fail, and moving the file aside would not fix it.
    if (sqlite3_db_readonly(db, "main") == 1) {
      throw std::runtime_error(fmt::format(
          "Device store {} is read-only; make it writable or choose another data folder", file.string()));
    }
  }
  // An existing store is judged whole (schema version, then the kept statements against its
  // table) before anything is written, so a file that is moved aside keeps exactly its bytes.
  // Anything but our version is judged again under the write lock: another program starting on
  // the same fresh folder may be setting the file up this very moment.
  if (store->ReadVersion() != kSchemaVersion) {
    damage = store->SetUpUnderLock();
    if (!damage.empty()) return nullptr;
  }
  damage = store->CheckLayout();
  if (!damage.empty()) return nullptr;
  damage = store->PrepareStatements();
  if (!damage.empty()) {
    // A statement that does not fit the table (SQLITE_ERROR) means a layout we do not know.
    if (Primary(sqlite3_extended_errcode(db)) != SQLITE_ERROR) ThrowUnlessDamage(db, file);
    return nullptr;
  }
  if (!inMemory) {
    if (SwitchToWal(db, options.busyTimeout, result) != SQLITE_OK) return damaged();
    if (result != "wal") {
      Log::Warning(
          "Device store {} could not use write-ahead logging (journal mode {}); saving "
          "still works but is slower",
          file.string(), result);
    }
    if (Exec(db, "PRAGMA synchronous=NORMAL") != SQLITE_OK) return damaged();
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Log::Debug("Device store {} opened", store->Name());
  return store;
}

int KeyValueStore::ReadVersion() const {
  std::string text;
  if (QueryText(db_, "PRAGMA user_version", text) != SQLITE_OK) {
    ThrowUnlessDamage(db_, file_);
    return -1;  // damaged: judged again, and reported, under the lock
  }
  const long version = std::strtol(text.c_str(), nullptr, 10);
  if (version > kSchemaVersion) ThrowNewer(file_, static_cast<int>(version));
  return static_cast<int>(version);
}

std::string KeyValueStore::SetUpUnderLock() {
  if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
    ThrowUnlessDamage(db_, file_);
    return sqlite3_errmsg(db_);
  }
  RollbackUnlessDone rollback(db_);
  std::string text;
  if (QueryText(db_, "PRAGMA user_version", text) != SQLITE_OK) {
    ThrowUnlessDamage(db_, file_);
    return sqlite3_errmsg(db_);
  }
  const long version = std::strtol(text.c_str(), nullptr, 10);
  if (version > kSchemaVersion) ThrowNewer(file_, static_cast<int>(version));
  if (version != kSchemaVersion) {
    if (version != 0) {
      return fmt::format("its schema version {} is not one this build knows ({})", version, kSchemaVersion);
    }
    // Version 0 is a database nobody has set up as a store (the table and the version are always
    // committed together). Only an empty one is adopted; the tables of some other program stay
    // untouched in the file that is moved aside.
    if (QueryText(db_, "SELECT count(*) FROM sqlite_master", text) != SQLITE_OK) {
      ThrowUnlessDamage(db_, file_);
      return sqlite3_errmsg(db_);
    }
    if (text != "0") return "it holds tables that are not a device store";
    const std::string setUp =
        fmt::format("CREATE TABLE IF NOT EXISTS {}; PRAGMA user_version={}", kTableLayout, kSchemaVersion);
    if (Exec(db_, setUp.c_str()) != SQLITE_OK) {
      ThrowUnlessDamage(db_, file_);
      return sqlite3_errmsg(db_);
    }
  }
  if (Exec(db_, "COMMIT") != SQLITE_OK) {
    ThrowUnlessDamage(db_, file_);
    return sqlite3_errmsg(db_);
  }
  return {};
}

std::string KeyValueStore::CheckLayout() const {
  std::string text;
  if (QueryText(db_, "SELECT count(*) FROM sqlite_master", text) != SQLITE_OK) {
    ThrowUnlessDamage(db_, file_);
    return sqlite3_errmsg(db_);
  }
  const bool alone = text == "1";
  if (QueryText(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'kv'", text) !=
      SQLITE_OK) {
    ThrowUnlessDamage(db_, file_);
    return sqlite3_errmsg(db_);
  }
  if (text != std::string("CREATE TABLE ") + kTableLayout)
    return "its table kv is not laid out as this game's store";
  if (!alone) return "it holds tables, indexes or triggers that are not a device store";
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
      // Only text keys: a key some other program stored as a blob could be listed but never found.
      {&all_, "SELECT key, type, ival, fval FROM kv WHERE typeof(key) = 'text' ORDER BY key"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  for (const Kept& k : kept) {
    if (*k.target != nullptr) continue;
    if (sqlite3_prepare_v3(db_, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.target, nullptr) != SQLITE_OK) {
      return sqlite3_errmsg(db_);
    }
  }
  return {};
}

std::string KeyValueStore::Name() const {
  return file_.empty() ? std::string("(in memory)") : file_.string();
}

KeyValueStore::Lookup KeyValueStore::Find(std::string_view key) const {
  Lookup found;
  if (auto waiting = unsaved_.find(key); waiting != unsaved_.end()) {
    found.found = true;
    found.type = waiting->second.type;
    found.intValue = waiting->second.intValue;
    found.floatValue = waiting->second.floatValue;
    return found;
  }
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

int KeyValueStore::Upsert(const Entry& entry) {
  sqlite3_stmt* st = entry.type == Entry::Int ? setInt_ : setFloat_;
  StatementUse use(st);
  int rc = entry.type == Entry::Int ? sqlite3_bind_int(st, 2, entry.intValue)
                                    : sqlite3_bind_double(st, 2, entry.floatValue);
  if (rc == SQLITE_OK) rc = BindKey(st, entry.key);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool KeyValueStore::Write(Entry entry) {
  if (!unsaved_.empty()) {
    // Earlier writes wait: this one joins them, so the file never holds a newer value under an
    // older one, and they all go in together.
    unsaved_.insert_or_assign(entry.key, std::move(entry));
    return SaveUnsaved(false, nullptr);
  }
  const int rc = Upsert(entry);
  if (rc == SQLITE_OK) return true;

  const Trouble trouble = Explain(rc, sqlite3_system_errno(db_));
  const std::string what = fmt::format("Device store {} could not save {}: {}", Name(), WhatIsSaved(entry),
                                       Describe(db_, trouble));
  if (options_.failedWrites == FailedWrites::Report) {
    Log::Error("{}. {} and try again", what, trouble.remedy);
    return false;
  }
  unsaved_.insert_or_assign(entry.key, std::move(entry));
  Log::Error("{}. {}; until then the value is kept in memory and saving it is retried", what, trouble.remedy);
  return false;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  Entry e;
  e.key = std::string(key);
  e.type = Entry::Int;
  e.intValue = value;
  return Write(std::move(e));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("Device store refused to save NaN for key '{}'; the old value stays", EscapeForLog(key));
    return false;
  }
  Entry e;
  e.key = std::string(key);
  e.type = Entry::Float;
  e.floatValue = value;
  return Write(std::move(e));
}

bool KeyValueStore::SaveUnsaved(bool wait, std::string* error) {
  if (unsaved_.empty()) return true;
  // A spell of failures must not stall every frame on someone else's lock.
  if (!wait) sqlite3_busy_timeout(db_, 0);
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  {
    RollbackUnlessDone rollback(db_);
    for (const auto& [key, entry] : unsaved_) {
      if (rc != SQLITE_OK) break;
      rc = Upsert(entry);
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK && error != nullptr) {
      const Trouble trouble = Explain(rc, sqlite3_system_errno(db_));
      *error = fmt::format("{}. {}", Describe(db_, trouble), trouble.remedy);
    }
  }
  if (!wait) sqlite3_busy_timeout(db_, static_cast<int>(options_.busyTimeout.count()));
  if (rc != SQLITE_OK) return false;
  Log::Info("Device store {} saved the {} value(s) kept in memory; saving works again", Name(),
            unsaved_.size());
  unsaved_.clear();
  return true;
}

bool KeyValueStore::RetryUnsaved(std::chrono::steady_clock::time_point now) {
  if (unsaved_.empty()) return true;
  if (now < nextRetry_) return false;
  nextRetry_ = now + kRetryInterval;
  return SaveUnsaved(false, nullptr);
}

bool KeyValueStore::DeleteAll() {
  StatementUse use(deleteAll_);
  const int rc = sqlite3_step(deleteAll_);
  if (rc != SQLITE_DONE) {
    const Trouble trouble = Explain(rc, sqlite3_system_errno(db_));
    Log::Error("Device store {} could not erase its keys: {}. {} and try again", Name(),
               Describe(db_, trouble), trouble.remedy);
    return false;
  }
  unsaved_.clear();
  Log::Info("Device store erased ({} keys)", sqlite3_changes(db_));
  return true;
}

std::vector<KeyValueStore::Entry> KeyValueStore::All(bool* complete) const {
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
  if (complete != nullptr) *complete = rc == SQLITE_DONE;
  if (rc != SQLITE_DONE) Log::Error("Device store could not list its keys: {}", sqlite3_errmsg(db_));
  if (unsaved_.empty()) return entries;

  // Both lists are sorted by key: merge, the waiting value winning on a tie.
  std::vector<Entry> merged;
  merged.reserve(entries.size() + unsaved_.size());
  auto stored = entries.begin();
  for (const auto& [key, waiting] : unsaved_) {
    while (stored != entries.end() && stored->key < key) merged.push_back(std::move(*stored++));
    if (stored != entries.end() && stored->key == key) ++stored;
    merged.push_back(waiting);
  }
  while (stored != entries.end()) merged.push_back(std::move(*stored++));
  return merged;
}

}  // namespace engine
