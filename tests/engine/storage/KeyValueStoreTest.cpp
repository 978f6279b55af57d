/*
 * Exercises the key-value store from outside: values and types, damaged files, locks, full disks,
 * killed writers and simultaneous first starts. Shared behaviour runs against both a file and an
 * in-memory store; the other tests use a file in a temporary folder. Helpers open a second SQLite
 * connection to the same file, either to cause trouble or to see what is really committed there as
 * opposed to what the store holds in memory. Captured log lines are part of the checked behaviour.
 * Several tests depend on closing the store before its file is read or changed.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  // Process id, counter and random number keep folders apart between tests and between test
  // processes that run side by side.
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("nf-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // Errors go into a code that is ignored, because a destructor must not throw while a test is
    // ending.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Not copyable: the destructor of a copy would delete the folder while the first object still
  // uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& Path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string. The two-starts test relies on this when a
// child left no reason file.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the next reader sees all the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a file through a separate connection, as another program (or a bad edit) would.
void RawExec(const fs::path& file, const std::string& sql) {
  // A failed ASSERT leaves only this helper, not the calling test. The connection is closed before
  // returning, so no lock stays behind for the store to meet.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "") << " in " << sql;
  // The message is null when the statements succeeded; sqlite3_free accepts that.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of the first row as text, with SQL NULL as an empty string. A failed
// statement or a result without rows gives a text starting with "error: ", so a comparison with an
// expected value fails and shows the cause.
std::string RawQuery(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  // Opened without the create flag, so a query on a missing file does not leave a new database
  // behind.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // Copied here because SQLite owns the text and frees it when the statement is finalized.
      result = text != nullptr ? text : "";
    } else {
      result = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  // Closed on the failure path too, since SQLite usually hands out a handle even when opening
  // fails.
  sqlite3_close(db);
  return result;
}

// Stricter than ==, which treats 0.0 and -0.0 as equal; a stored float must come back with the
// same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Options for a store that gives up on another program's lock quickly, so lock tests stay short.
KeyValueStore::Options ShortWait(
    KeyValueStore::FailedWrites failedWrites = KeyValueStore::FailedWrites::Keep) {
  // Waits 50 ms for a lock. The default mode keeps refused writes in memory; passing Report makes
  // the store report them and forget them.
  KeyValueStore::Options options;
  options.failedWrites = failedWrites;
  options.busyTimeout = std::chrono::milliseconds(50);
  return options;
}

// Whether anything in `folder` was set aside as damaged.
bool AnythingSetAside(const fs::path& folder) {
  // Looks only at the direct entries of the folder, which is where AsidePath puts its names: next
  // to the store file.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Behaviour shared by the file store and the in-memory store.

struct StoreKind {
  const char* name;
  bool onDisk;
};

class KeyValueStoreBehaviour : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    // Both kinds run the same test bodies. The memory store leaves the temporary folder unused.
    store_ = GetParam().onDisk ? KeyValueStore::Open(folder_ / "store.db") : KeyValueStore::OpenInMemory();
    ASSERT_NE(store_, nullptr);
  }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  // Declared before the store on purpose: members are destroyed in reverse order, so the store
  // closes its files before the folder is deleted.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreBehaviour, RoundTripsValuesAndFallsBackToDefaults) {
  const std::pair<const char*, int> ints[] = {
      {"zero", 0}, {"one", 1}, {"negative", -17}, {"max", INT_MAX}, {"min", INT_MIN}};
  const std::pair<const char*, float> floats[] = {{"tenth", 0.1f},
                                                  {"pi", 3.14159265f},
                                                  {"tiny", FLT_MIN},
                                                  {"denormal", 1e-44f},
                                                  {"huge", FLT_MAX},
                                                  {"lowest", -FLT_MAX},
                                                  {"inf", std::numeric_limits<float>::infinity()},
                                                  {"-inf", -std::numeric_limits<float>::infinity()}};
  for (auto [key, v] : ints) store_->SetInt(key, v);
  for (auto [key, v] : floats) store_->SetFloat(key, v);

  for (auto [key, v] : ints) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store_->HasKey(key));
    // The defaults 12345 and 2.5 occur in neither table, so a read that wrongly falls back cannot
    // pass by chance.
    EXPECT_EQ(store_->GetInt(key, 12345), v);
  }
  for (auto [key, v] : floats) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store_->HasKey(key));
    EXPECT_TRUE(SameBits(store_->GetFloat(key, 2.5f), v)) << store_->GetFloat(key, 2.5f);
  }
  EXPECT_FALSE(store_->HasKey("missing"));
  EXPECT_EQ(store_->GetInt("missing", -99), -99);
  EXPECT_EQ(store_->GetFloat("missing", 0.75f), 0.75f);
  // Overwriting keeps one entry per key.
  store_->SetInt("one", 2);
  EXPECT_EQ(store_->GetInt("one", 0), 2);
  // Five ints and eight floats make 13 entries; the second write to "one" must replace its row,
  // not add another.
  EXPECT_EQ(store_->All().size(), std::size(ints) + std::size(floats));
}

TEST_P(KeyValueStoreBehaviour, TheLastWriteDecidesTheType) {
  store_->SetInt("k", 7);
  store_->SetFloat("k", 2.75f);
  ASSERT_EQ(store_->All().size(), 1u);
  // The type belongs to the entry, not the key: the float write turns the int entry into a float
  // entry. 2.75 is exact in binary, so it can be compared with ==, and read as an int it loses its
  // fraction and gives 2.
  EXPECT_EQ(store_->All()[0].type, KeyValueStore::Entry::Float);
  EXPECT_EQ(store_->GetFloat("k", 0), 2.75f);
  EXPECT_EQ(store_->GetInt("k", 0), 2);

  store_->SetInt("k", -3);
  ASSERT_EQ(store_->All().size(), 1u);
  EXPECT_EQ(store_->All()[0].type, KeyValueStore::Entry::Int);
  EXPECT_EQ(store_->All()[0].intValue, -3);
  EXPECT_EQ(store_->GetInt("k", 0), -3);
  EXPECT_EQ(store_->GetFloat("k", 0), -3.0f);
}

TEST_P(KeyValueStoreBehaviour, ReadsAcrossTypesConvert) {
  struct FloatAsInt {
    float stored;
    int expected;
  };
  // Conversion cuts towards zero, so -2.9 gives -2, and it clamps outside the int range.
  // 2147483648 is 2^31, one more than INT_MAX, and must become INT_MAX; a plain cast of such a
  // value is undefined behaviour in C++.
  const FloatAsInt floatCases[] = {{2.9f, 2},
                                   {-2.9f, -2},
                                   {0.5f, 0},
                                   {-0.5f, 0},
                                   {1e10f, INT_MAX},
                                   {-1e10f, INT_MIN},
                                   {2147483648.0f, INT_MAX},
                                   {-2147483648.0f, INT_MIN},
                                   {std::numeric_limits<float>::infinity(), INT_MAX},
                                   {-std::numeric_limits<float>::infinity(), INT_MIN}};
  for (const auto& c : floatCases) {
    SCOPED_TRACE(c.stored);
    store_->SetFloat("f", c.stored);
    EXPECT_EQ(store_->GetInt("f", 42), c.expected);
  }
  struct IntAsFloat {
    int stored;
    float expected;
  };
  // A float holds 24 significant bits. 16777217 is 2^24 + 1 and rounds to 16777216, and INT_MAX
  // rounds up to 2147483648.
  const IntAsFloat intCases[] = {
      {0, 0.0f}, {-5, -5.0f}, {16777217, 16777216.0f}, {INT_MAX, 2147483648.0f}, {INT_MIN, -2147483648.0f}};
  for (const auto& c : intCases) {
    SCOPED_TRACE(c.stored);
    store_->SetInt("i", c.stored);
    EXPECT_EQ(store_->GetFloat("i", 42.0f), c.expected);
  }
}

TEST_P(KeyValueStoreBehaviour, RefusesNaNAndKeepsTheOldValue) {
  LogCapture log;
  store_->SetFloat("volume", 0.5f);
  // The refused write must leave the earlier 0.5 in place, neither deleting the entry nor storing
  // a substitute.
  store_->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store_->GetFloat("volume", 0), 0.5f);
  EXPECT_TRUE(log.Contains("NaN for key 'volume'", LogLevel::Error));
}

TEST_P(KeyValueStoreBehaviour, DeleteAllErasesEveryKeyAndTheStoreStaysUsable) {
  for (int i = 0; i < 50; ++i) store_->SetInt("key" + std::to_string(i), i);
  store_->SetFloat("f", 1.0f);
  store_->DeleteAll();
  EXPECT_TRUE(store_->All().empty());
  EXPECT_FALSE(store_->HasKey("key7"));
  EXPECT_FALSE(store_->HasKey("f"));
  // Writing after the erase shows that only the rows went, not the means to store new ones.
  store_->SetInt("after", 1);
  EXPECT_EQ(store_->GetInt("after", 0), 1);
  EXPECT_EQ(store_->All().size(), 1u);
}

TEST_P(KeyValueStoreBehaviour, ListsEntriesSortedByKeyBytes) {
  // Byte order differs from what a reader may expect: the empty key comes first, "B" comes before
  // "a", "Level-10" before "Level-2" because '1' is below '2', and the accented key after "~"
  // because its first byte is 0xC3.
  std::vector<std::string> keys = {"b",   "a", "B", "aa", "", "Level-10", "Level-2", "\xc3\xa9t\xc3\xa9",
                                   "a b", "~"};
  // The fixed seed keeps the order the same from run to run, and shuffling keeps the insertion
  // order from posing as the sorted one.
  std::mt19937 shuffle(7);
  std::shuffle(keys.begin(), keys.end(), shuffle);
  for (size_t i = 0; i < keys.size(); ++i) {
    // The position in the shuffled list decides type and value: position 4 stores int 4, position
    // 5 stores float 5.5. The check below finds the position again from the key and derives the
    // same values.
    if (i % 2 == 0) {
      store_->SetInt(keys[i], static_cast<int>(i));
    } else {
      store_->SetFloat(keys[i], static_cast<float>(i) + 0.5f);
    }
  }
  const auto entries = store_->All();
  ASSERT_EQ(entries.size(), keys.size());
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    SCOPED_TRACE(e.key);
    EXPECT_EQ(e.key, sorted[i]);
    const size_t written = static_cast<size_t>(std::find(keys.begin(), keys.end(), e.key) - keys.begin());
    if (written % 2 == 0) {
      EXPECT_EQ(e.type, KeyValueStore::Entry::Int);
      EXPECT_EQ(e.intValue, static_cast<int>(written));
    } else {
      EXPECT_EQ(e.type, KeyValueStore::Entry::Float);
      EXPECT_EQ(e.floatValue, static_cast<float>(written) + 0.5f);
    }
  }
}

TEST_P(KeyValueStoreBehaviour, StoresKeysVerbatimWhateverTheyContain) {
  // Keys with quotes, SQL text, wildcards and parameter names must be treated as plain data. Near
  // twins such as "key", "key ", " key" and "KEY" must stay four separate entries, so neither
  // trimming nor case folding is allowed.
  const std::vector<std::string> keys = {
      "it's",
      "\"quoted\"",
      "'; DROP TABLE kv; --",
      "x' OR '1'='1",
      "Robert'); DELETE FROM kv WHERE ('1'='1",
      "%",
      "_",
      "?1",
      ":name",
      "key",
      "key ",
      " key",
      "KEY",
      "line\nbreak\ttab",
      "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
      std::string(2000, 'k'),
  };
  // Values start at 1, so the default 0 used in the reads always means a missing key.
  for (size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int>(i) + 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(store_->GetInt(keys[i], 0), static_cast<int>(i) + 1);
  }
  std::vector<std::string> listed;
  for (const auto& e : store_->All()) listed.push_back(e.key);
  std::vector<std::string> expected = keys;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  // Keys are matched exactly, never as patterns.
  EXPECT_FALSE(store_->HasKey("k%"));
  // As a LIKE pattern this would match "key", and the one above would match that key too.
  EXPECT_FALSE(store_->HasKey("ke_"));
  // A view into a larger buffer binds only its own bytes.
  const std::string buffer = "key-and-more";
  // The view covers "key" and is followed by more characters instead of a terminator. "key" sits
  // at index 9 in the list, so its value is 10.
  EXPECT_EQ(store_->GetInt(std::string_view(buffer).substr(0, 3), 0), 10);
}

// The name of each kind becomes part of the test name, so a failure shows which store it came
// from.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreBehaviour,
                         ::testing::Values(StoreKind{"File", true}, StoreKind{"Memory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The file store.

class KeyValueStoreFile : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }
  fs::path File() const { return folder_ / "store.db"; }

  TempFolder folder_;
};

TEST_F(KeyValueStoreFile, KeepsValuesAcrossReopenInWalModeWithItsSchemaVersion) {
  {
    // The inner scope closes this store, so the reads further down come from the file and not from
    // its memory.
    auto store = KeyValueStore::Open(File());
    store->SetInt("Level-3.Stars", 3);
    store->SetFloat("MusicVolume", 0.35f);
    store->SetInt("MusicVolume", 1);  // the type follows the last write across reopen too
    store->SetFloat("SfxVolume", 0.8f);
  }
  LogCapture log;
  auto store = KeyValueStore::Open(File());
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_FALSE(log.Contains("unreadable"));
  const auto entries = store->All();
  ASSERT_EQ(entries.size(), 3u);
  // Entries arrive sorted by key, which makes the fixed positions valid: "Level-3.Stars",
  // "MusicVolume", "SfxVolume".
  EXPECT_EQ(entries[0].key, "Level-3.Stars");
  EXPECT_EQ(entries[0].intValue, 3);
  EXPECT_EQ(entries[1].key, "MusicVolume");
  EXPECT_EQ(entries[1].type, KeyValueStore::Entry::Int);
  EXPECT_EQ(entries[1].intValue, 1);
  EXPECT_EQ(entries[2].floatValue, 0.8f);
  EXPECT_EQ(store->File(), File());

  // Asked through another connection, because WAL mode and the user version are recorded in the
  // file itself and must hold for whoever opens it.
  EXPECT_EQ(RawQuery(File(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(RawQuery(File(), "PRAGMA user_version"), std::to_string(KeyValueStore::kSchemaVersion));
}

TEST_F(KeyValueStoreFile, AnEmptyFileIsAdoptedWithoutWarning) {
  // SQLite takes a file of zero bytes for a new database, so nothing is lost by using it and no
  // warning is due.
  WriteBytes(File(), "");
  LogCapture log;
  auto store = KeyValueStore::Open(File());
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a", 0), 1);
  EXPECT_FALSE(log.Contains("unreadable"));
  // Counted while the store is still open, since closing the last connection normally removes the
  // -wal and -shm files.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 3)
      << "only store.db and its -wal/-shm companions";
}

TEST_F(KeyValueStoreFile, NamesTheAsideFileInUtcWithACounterWhenTaken) {
  // 2024-03-05 07:08:09 UTC.
  const auto when = std::chrono::system_clock::from_time_t(1709622489);
  // The caller passes the time in, which makes the expected name fixed. The name only gets a
  // counter once something already bears it.
  const fs::path first = KeyValueStore::AsidePath(File(), when);
  EXPECT_EQ(first, folder_ / "store.db.corrupt-20240305-070809");
  WriteBytes(first, "x");
  const fs::path second = KeyValueStore::AsidePath(File(), when);
  EXPECT_EQ(second, folder_ / "store.db.corrupt-20240305-070809-2");
  // A leftover companion of that name counts as taken too.
  WriteBytes(fs::path(second.string() + "-wal"), "x");
  // Only the -wal file of the second name exists, yet that name is skipped. Reusing it would let a
  // leftover WAL be paired with a database it does not belong to.
  EXPECT_EQ(KeyValueStore::AsidePath(File(), when), folder_ / "store.db.corrupt-20240305-070809-3");
}

// Each case leaves something at store.db that is not a usable store.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason;  // part of the warning's reason
};

// Leaves a closed, valid store that spans several pages. Each key has at least 53 bytes, so 400
// keys take over 21,000 bytes, more than five pages of 4096. Closing on return moves the rows out
// of the WAL into the main file, where the damage cases can reach them.
void MakeStoreWithRows(const fs::path& file) {
  auto store = KeyValueStore::Open(file);
  for (int i = 0; i < 400; ++i) store->SetInt("padding-key-" + std::to_string(i) + std::string(40, 'p'), i);
}

// The reason is the part of the warning that tells the cases apart. They range from files SQLite
// cannot read at all to sound databases whose tables, triggers or version are not those of this
// store.
const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const fs::path& f) {
       std::string bytes;
       // A fixed seed gives the same bytes in every run.
       std::mt19937 rng(3);
       for (int i = 0; i < 10000; ++i) bytes.push_back(static_cast<char>(rng()));
       WriteBytes(f, bytes);
     },
     "not a database"},
    {"TextFile", [](const fs::path& f) { WriteBytes(f, "{\"progress\": 3}\n"); }, "not a database"},
    {"HeaderThenGarbage",
     [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3", 16) + std::string(5000, '\x7f')); },
     "not a database"},
    {"DamagedPage",
     [](const fs::path& f) {
       MakeStoreWithRows(f);
       std::string bytes = ReadBytes(f);
       // Guards the overwrite below, which needs a whole second page. A failure here leaves only
       // this lambda; the test then stops at its own check for fatal failures.
       ASSERT_GT(bytes.size(), 3u * 4096u);
       // Overwrites the second 4096-byte page from offset 4104 to 8191 and leaves its first 8
       // bytes alone. The file header on page 1 stays intact, so the file still opens and only the
       // integrity check finds the damage.
       for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 131);
       WriteBytes(f, bytes);
     },
     "integrity check failed: On tree page 2"},
    {"ForeignTables",
     [](const fs::path& f) {
       RawExec(f, "CREATE TABLE scores(name TEXT, score INTEGER); INSERT INTO scores VALUES('ann', 5)");
     },
     "not a device store"},
    {"ForeignKvTable",
     [](const fs::path& f) {
       RawExec(f, "CREATE TABLE kv(key TEXT, value TEXT); INSERT INTO kv VALUES('a','b')");
     },
     "not a device store"},
    {"OurVersionButWrongLayout",
     [](const fs::path& f) { RawExec(f, "CREATE TABLE kv(key TEXT, value TEXT); PRAGMA user_version=1"); },
     "kv"},
    {"TriggerOnOurTable",
     [](const fs::path& f) {
       MakeStoreWithRows(f);
       // The table and its rows are fine here, but the trigger would abort each insert, so a store
       // that accepted the file could never save a new key.
       RawExec(f, "CREATE TRIGGER no_saves BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END");
     },
     "not a device store"},
    {"OurTableWithAnotherConstraint",
     [](const fs::path& f) {
       // Version and column names look right, but the added CHECK would refuse every int from 0
       // upwards. The layout therefore has to be compared in more detail than by column names.
       RawExec(f,
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
               "ival INTEGER CHECK(ival < 0), fval REAL) WITHOUT ROWID; PRAGMA user_version=1");
     },
     "table kv is not laid out"},
    {"NegativeSchemaVersion",
     [](const fs::path& f) {
       MakeStoreWithRows(f);
       // A negative version counts as damage and the file is set aside, unlike a version above the
       // known one, which is refused and left in place.
       RawExec(f, "PRAGMA user_version=-1");
     },
     "schema version -1"},
};

class KeyValueStoreDamage : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }
  TempFolder folder_;
};

TEST_P(KeyValueStoreDamage, KeepsTheFileAsideWarnsAndStartsFresh) {
  const fs::path file = folder_ / "store.db";
  GetParam().make(file);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Taken before the store touches the file, to prove later that the kept copy is byte for byte
  // the same.
  const std::string original = ReadBytes(file);
  // Companions of the damaged file go with it; the WAL must survive untouched.
  WriteBytes(fs::path(file.string() + "-wal"), "old wal bytes");
  WriteBytes(fs::path(file.string() + "-shm"), "old shm bytes");

  LogCapture log;
  auto store = KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);

  fs::path aside;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    // The pattern has to match the whole name, so the aside file's own -wal and -shm companions
    // are not mistaken for it. The optional number at the end allows for a name that was already
    // taken.
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, std::regex(R"(store\.db\.corrupt-\d{8}-\d{6}(-\d+)?)"))) aside = entry.path();
  }
  ASSERT_FALSE(aside.empty()) << "no aside file";
  EXPECT_EQ(ReadBytes(aside), original);
  EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "old wal bytes");
  // The -shm file is only an index SQLite rebuilds from the WAL; it moves along but may be
  // rewritten.
  EXPECT_TRUE(fs::exists(aside.string() + "-shm"));

  // Start and end of the warning are checked exactly, including both paths. The reason between
  // them is only searched for its expected part, as the rest may be SQLite's own wording.
  const std::string prefix = "Device store " + file.string() + " was unreadable (";
  const std::string suffix = "); kept it as " + aside.string() + " and started a fresh one";
  bool warned = false;
  for (const auto& line : log.Lines()) {
    if (line.level == LogLevel::Warning && line.text.starts_with(prefix) && line.text.ends_with(suffix)) {
      warned = true;
      EXPECT_NE(line.text.find(GetParam().reason), std::string::npos) << line.text;
    }
  }
  EXPECT_TRUE(warned) << "expected a warning like: " << prefix << "..." << suffix;
  // Setting a damaged file aside is a warning; an error line would mean that the recovery itself
  // had failed.
  EXPECT_EQ(log.CountErrors(), 0);

  EXPECT_TRUE(store->All().empty());
  store->SetInt("fresh", 5);
  // Closed first, so the reopened store has to find the value in the new file and cannot meet the
  // damage again.
  store.reset();
  auto reopened = KeyValueStore::Open(file);
  EXPECT_EQ(reopened->GetInt("fresh", 0), 5);
  EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreFile, ThrowsNamingThePathWhenNoStoreCanBeCreated) {
  // A regular file where the folder should be: nothing can be created under it, even as root.
  WriteBytes(folder_ / "not-a-folder", "x");
  // The message must contain the full path, so the user can tell which location is unusable.
  const fs::path impossible = folder_ / "not-a-folder" / "store.db";
  try {
    KeyValueStore::Open(impossible);
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(impossible.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(folder_ / "not-a-folder"), "x");
}

TEST_F(KeyValueStoreFile, ThrowsForAFolderInsteadOfMovingIt) {
  // A folder with content stands where the file should be. It is not a damaged store, so it must
  // stay where it is with everything in it.
  fs::create_directories(File() / "inside");
  try {
    KeyValueStore::Open(File());
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(File() / "inside"));
}

// A lock says nothing about the state of the file. Opening has to fail with a message about the
// lock, and once the lock is gone the same file must open with its value.
TEST_F(KeyValueStoreFile, AStoreLockedByAnotherProgramIsNeitherMovedNorReplaced) {
  {
    auto store = KeyValueStore::Open(File());
    store->SetInt("keep", 9);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
  // In WAL mode an exclusive transaction still lets other connections read. The exclusive locking
  // mode keeps them out as well, so the store cannot even open the file for reading.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  try {
    KeyValueStore::Open(File(), ShortWait());
    ADD_FAILURE() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(File().string() + " is locked"), std::string::npos) << e.what();
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // Closing ends the exclusive locking mode, which a commit alone would not do, and lets the final
  // Open succeed.
  sqlite3_close(other);

  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("keep", 0), 9);
}

// With the table gone, each later statement fails inside SQLite while the connection itself stays
// open. Writes must return false, reads must return the caller's default, and nothing may throw.
TEST_F(KeyValueStoreFile, SqliteFailuresAreLoggedNamingTheKeyAndNeverThrow) {
  KeyValueStore::Options report;
  report.failedWrites = KeyValueStore::FailedWrites::Report;
  auto store = KeyValueStore::Open(File(), report);
  EXPECT_TRUE(store->SetInt("before", 1));
  RawExec(File(), "DROP TABLE kv");

  LogCapture log;
  // Starts as true so that the false checked below can only come from the call; it is true again
  // for neither of the two writes.
  bool saved = true;
  EXPECT_NO_THROW(saved = store->SetInt("Level-4.Stars", 2));
  EXPECT_FALSE(saved);
  EXPECT_NO_THROW(saved = store->SetFloat("it's\nvolume", 0.5f));
  EXPECT_FALSE(saved);
  EXPECT_EQ(store->UnsavedCount(), 0u) << "a reported failure is not kept";
  // The value 1 was saved before the table was dropped, so getting the default back shows that the
  // failed read did not use an old copy.
  EXPECT_EQ(store->GetInt("before", -1), -1);
  EXPECT_EQ(store->GetFloat("before", 0.25f), 0.25f);
  EXPECT_FALSE(store->HasKey("before"));
  // An empty list alone could mean an empty store; the flag turning false is what tells a failed
  // read apart from that.
  bool complete = true;
  EXPECT_TRUE(store->All(&complete).empty());
  EXPECT_FALSE(complete);
  EXPECT_FALSE(store->DeleteAll());

  EXPECT_TRUE(log.Contains("could not save int 2 for key 'Level-4.Stars'", LogLevel::Error));
  // The key is escaped so it cannot forge a second log line.
  EXPECT_TRUE(log.Contains("for key 'it's\\nvolume'", LogLevel::Error));
  EXPECT_TRUE(log.Contains("could not read key 'before'", LogLevel::Error));
  EXPECT_TRUE(log.Contains("no such table", LogLevel::Error));
  EXPECT_TRUE(log.Contains("could not erase", LogLevel::Error));
}

// Kills and reaps a forked writer however the test ends, so no child outlives a failed assertion.
class ChildGuard {
 public:
  // Takes over the duty to kill and reap the child. The destructor does nothing once Kill has run.
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  // Kills the child now and returns its wait status.
  int Kill() {
    int status = 0;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    // Cleared because the reaped id may be given to another process, and because kill with -1
    // would signal every process this one is allowed to signal. The destructor's test for a
    // positive id depends on it.
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
};

// Reads one reported value; false at end of stream.
bool ReadReport(int fd, int& value) {
  char buffer[sizeof(int)];
  size_t got = 0;
  // A pipe may deliver fewer bytes than asked for, so reading goes on until a whole int has
  // arrived. An interrupted read is tried again; end of stream or an error discards a partial
  // value and returns false.
  while (got < sizeof buffer) {
    const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  std::memcpy(&value, buffer, sizeof value);
  return true;
}

// A writer process reports each value only after SetInt returned; it is killed with SIGKILL at a
// random point. Whatever it reported must be in the file, and the file must be sound.
TEST_F(KeyValueStoreFile, EveryReportedWriteSurvivesAKillAtARandomMoment) {
  // A new seed for each run varies the moments of the kill, and the trace prints it with a
  // failure.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Carried across the rounds, because each new writer continues counting from the value it finds
  // in the file.
  int lastReported = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child is a copy of the test process and must leave only through _exit. Returning or
    // throwing out of this block would run the rest of the tests a second time and delete the
    // shared temporary folder.
    if (pid == 0) {
      ::close(fds[0]);
      Log::SetConsoleEnabled(false);
      try {
        auto store = KeyValueStore::Open(File());
        int value = store->GetInt("counter", 0);
        for (;;) {
          ++value;
          // The order matters: the counter is saved first and reported last. A reported 41
          // therefore means that 41 was saved, while a kill between saving and reporting 42 leaves
          // 42 in the file without a report.
          store->SetInt("counter", value);
          // Spread writes over many pages so the kill can also land in a page split or checkpoint.
          store->SetFloat("spread-" + std::to_string(value % 300) + std::string(30, 's'), value * 0.5f);
          if (::write(fds[1], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(3);
        }
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(fds[1]);
    // The parent has closed its write end by now. If it stayed open, the loop that drains the pipe
    // after the kill would never reach end of stream.
    ChildGuard child(pid);
    // The kill comes after 1 to 3000 reports plus a pause of up to 500 microseconds, so it can
    // land at different stages of a write.
    const int wanted = std::uniform_int_distribution<int>(1, 3000)(rng);
    int value = 0;
    int reported = 0;
    while (reported < wanted && ReadReport(fds[0], value)) {
      lastReported = value;
      ++reported;
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 500)(rng));
    const int status = child.Kill();
    while (ReadReport(fds[0], value)) lastReported = value;  // reported before the kill landed
    ::close(fds[0]);
    // Any other ending means the writer failed before the kill: exit status 2 stands for an
    // exception from the store, 3 for a failed write to the pipe.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;
    ASSERT_GT(reported, 0);

    EXPECT_EQ(RawQuery(File(), "PRAGMA integrity_check"), "ok");
    LogCapture log;
    auto store = KeyValueStore::Open(File());
    EXPECT_FALSE(log.Contains("unreadable"));
    const int stored = store->GetInt("counter", 0);
    // With 41 as the last report, 41 and 42 are both right. Less means a lost write, more means
    // that a report went missing.
    EXPECT_GE(stored, lastReported);
    EXPECT_LE(stored, lastReported + 1) << "at most the write in flight may be newer";
    // The next writer starts from the stored value, which may be one above the last report.
    lastReported = stored;
  }
}

// ---------------------------------------------------------------------------------------------
// Trouble that is not damage: a full disk, another program's lock, a newer build, a race on a
// fresh folder. A refused write is never reported as saved, is not lost while the store lives, and
// never makes a good file look damaged.

// Another program's connection holding the write lock (BEGIN IMMEDIATE) until released.
class WriteLockHolder {
 public:
  // BEGIN IMMEDIATE takes the write lock at once, not at the first write. In WAL mode others can
  // still read, so the tests can look into the file while the lock is held. If either step fails,
  // Held returns false.
  explicit WriteLockHolder(const fs::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) == SQLITE_OK)
      held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLockHolder() {
    Release();
    sqlite3_close(db_);
  }
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;
  bool Held() const { return held_; }
  // May be called more than once: the flag makes a second call, such as the one from the
  // destructor, do nothing.
  void Release() {
    if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// A folder whose disk the test fills up and frees again: a small tmpfs mounted for the test where
// the process may mount (root), otherwise a file-size limit (RLIMIT_FSIZE) refusing every write
// past the first byte of any file, which SQLite meets as it meets a full disk: a failed write.
class FillableDisk {
 public:
  explicit FillableDisk(fs::path dir) : dir_(std::move(dir)) {
    fs::create_directories(dir_);
    // Mounting needs privileges. When it is refused, the folder stays an ordinary one and Fill
    // uses the file-size limit.
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~FillableDisk() {
    // The space is freed or the limit lifted before the folder goes away, so a test that ends
    // early does not leave the process limited.
    Free();
    // A lazy unmount works even while a file on it is still open. It runs before the fixture
    // deletes the temporary folder, which could not remove an active mount point.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  FillableDisk(const FillableDisk&) = delete;
  FillableDisk& operator=(const FillableDisk&) = delete;

  const fs::path& Path() const { return dir_; }
  bool Mounted() const { return mounted_; }
  const char* Kind() const { return mounted_ ? "a full tmpfs" : "a file-size limit"; }

  // False when neither way is available here.
  bool Fill() {
    if (mounted_) {
      const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) return false;
      // Whole blocks fill the disk quickly; the single bytes after them use up what is left where
      // a full block no longer fits.
      const std::string block(4096, 'f');
      while (::write(fd, block.data(), block.size()) > 0) {
      }
      while (::write(fd, block.data(), 1) > 0) {
      }
      ::close(fd);
      return true;
    }
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) return false;
    rlimit tiny = saved_;
    // Only the soft limit is lowered. An unprivileged process may raise that again up to the
    // unchanged hard limit, which Free needs.
    tiny.rlim_cur = 1;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that SQLite can report.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    limited_ = ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    // Without the limit there is nothing to ignore, so the earlier handler goes back and Free has
    // no more to undo.
    if (!limited_) ::signal(SIGXFSZ, oldHandler_);
    return limited_;
  }
  // Can be called twice, by the test and again by the destructor. Removing a missing filler is
  // harmless, and the limit is restored only while it is in force.
  void Free() {
    std::error_code ec;
    if (mounted_) fs::remove(Filler(), ec);
    if (limited_) {
      ::setrlimit(RLIMIT_FSIZE, &saved_);
      ::signal(SIGXFSZ, oldHandler_);
      limited_ = false;
    }
  }

 private:
  fs::path Filler() const { return dir_ / "filler"; }

  fs::path dir_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// Reads through its own connection and so sees only what is committed in the file, not values the
// store still holds in memory. The key is pasted into the SQL, so it must not contain a single
// quote.
std::string StoredInt(const fs::path& file, const std::string& key) {
  return RawQuery(file, "SELECT ival FROM kv WHERE key = '" + key + "'");
}

TEST_F(KeyValueStoreFile, AFullDiskNeverMovesAGoodStoreAside) {
  FillableDisk disk(folder_ / "disk");
  const fs::path file = disk.Path() / "store.db";
  KeyValueStore::Options report;
  report.failedWrites = KeyValueStore::FailedWrites::Report;
  // The temporary store closes at the end of this statement, so the next Open starts with no
  // connection left from this one.
  ASSERT_TRUE(KeyValueStore::Open(file, report)->SetInt("a", 1));
  if (!disk.Fill()) GTEST_SKIP() << "this process can neither mount a small disk nor limit files";

  // Opening needs a new -shm index and saving needs the WAL to grow; either may be refused, and
  // neither is damage.
  LogCapture log;
  // Two outcomes are right: Open throws and leaves its message in the string, or Open succeeds and
  // the write returns false. In both, this flag stays false.
  bool saved = false;
  std::string refused;
  try {
    auto store = KeyValueStore::Open(file, report);
    saved = store->SetInt("b", 2);
  } catch (const std::runtime_error& e) {
    refused = e.what();
  }
  // Freed before the checks, since the file-size limit holds for the whole process and would also
  // cut off test output that goes to a file.
  disk.Free();
  EXPECT_FALSE(saved) << disk.Kind();
  if (!refused.empty()) {
    EXPECT_NE(refused.find("Device store " + file.string() + " could not be opened: "), std::string::npos)
        << refused;
    EXPECT_NE(refused.find("it was left as it is"), std::string::npos) << refused;
  }
  EXPECT_FALSE(log.Contains("unreadable"));
  EXPECT_FALSE(AnythingSetAside(disk.Path()));

  auto store = KeyValueStore::Open(file);
  EXPECT_EQ(store->GetInt("a", 0), 1);
  // Only "a" may be there: the refused "b" was reported as not saved and must not turn up later.
  EXPECT_EQ(store->All().size(), 1u);
}

TEST_F(KeyValueStoreFile, WritesAFullDiskRefusesAreKeptAndSavedOnceThereIsRoom) {
  FillableDisk disk(folder_ / "disk");
  const fs::path file = disk.Path() / "store.db";
  auto store = KeyValueStore::Open(file);
  ASSERT_TRUE(store->SetInt("a", 1));
  if (!disk.Fill()) GTEST_SKIP() << "this process can neither mount a small disk nor limit files";

  LogCapture log;
  EXPECT_FALSE(store->SetInt("b", 2));
  // Sixty refused writes to one key keep only the latest value, 59. With "b" and "volume" that
  // makes the three unsaved entries counted below.
  for (int i = 0; i < 60; ++i) EXPECT_FALSE(store->SetInt("counter", i));
  EXPECT_FALSE(store->SetFloat("volume", 0.25f));
  EXPECT_EQ(log.CountErrors(), 1) << "one error for the whole spell, not one per write";
  // The two ways of filling the disk reach SQLite as different errors, so the expected text
  // depends on which one is in use.
  EXPECT_TRUE(log.Contains(disk.Mounted() ? "(the disk is full). Free some space on that disk"
                                          : "(the disk could not be read or written",
                           LogLevel::Error))
      << disk.Kind();
  EXPECT_TRUE(log.Contains("the value is kept in memory and saving it is retried"));
  EXPECT_EQ(store->GetInt("b", 0), 2);
  EXPECT_EQ(store->GetInt("counter", 0), 59);
  EXPECT_EQ(store->UnsavedCount(), 3u);

  disk.Free();
  EXPECT_TRUE(store->SetInt("c", 3)) << "the next write saves the waiting ones with it";
  EXPECT_EQ(store->UnsavedCount(), 0u);
  // Closed so that the values checked next come from the file and not from those kept in memory.
  store.reset();

  auto reopened = KeyValueStore::Open(file);
  EXPECT_EQ(reopened->GetInt("a", 0), 1);
  EXPECT_EQ(reopened->GetInt("b", 0), 2);
  EXPECT_EQ(reopened->GetInt("counter", 0), 59);
  EXPECT_EQ(reopened->GetFloat("volume", 0), 0.25f);
  EXPECT_EQ(reopened->GetInt("c", 0), 3);
  EXPECT_FALSE(AnythingSetAside(disk.Path()));
}

TEST_F(KeyValueStoreFile, AWriteWaitsForALockHeldBrieflyElsewhere) {
  auto store = KeyValueStore::Open(File());
  WriteLockHolder other(File());
  ASSERT_TRUE(other.Held());
  // Well inside the busy timeout, far beyond a quarter second.
  std::thread release([&other] {
    // The lock is held for 600 ms on another connection while the main thread is blocked inside
    // SetInt. That call has to return true instead of giving up at the first busy answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    other.Release();
  });
  const bool saved = store->SetInt("coins", 5);
  // Joined before any check, so the thread is finished with the lock holder before that object is
  // destroyed.
  release.join();
  EXPECT_TRUE(saved);
  EXPECT_EQ(StoredInt(File(), "coins"), "5");
}

TEST_F(KeyValueStoreFile, WritesALockRefusesAreKeptLoggedOnceAndSavedWithTheNextWrite) {
  auto store = KeyValueStore::Open(File(), ShortWait());
  ASSERT_TRUE(store->SetInt("coins", 1));
  auto other = std::make_unique<WriteLockHolder>(File());
  ASSERT_TRUE(other->Held());

  LogCapture log;
  EXPECT_FALSE(store->SetInt("coins", 5));
  EXPECT_FALSE(store->SetFloat("volume", 0.5f));
  // Replaces the waiting 5 for the same key, so two values wait after three refused writes.
  EXPECT_FALSE(store->SetInt("coins", 6));
  EXPECT_EQ(log.CountErrors(), 1);
  // The one error names the first refused write, int 5, although 6 replaces it later. The writes
  // that follow in the same spell are not logged.
  EXPECT_TRUE(log.Contains(
      "Device store " + File().string() +
          " could not save int 5 for key 'coins': database is locked (another program holds the "
          "store locked). Close the other program (is the game already running?); until then the "
          "value is kept in memory and saving it is retried",
      LogLevel::Error));

  // Every read sees the values that wait; the file does not hold them yet.
  EXPECT_EQ(store->GetInt("coins", 0), 6);
  EXPECT_EQ(store->GetFloat("volume", 0), 0.5f);
  EXPECT_TRUE(store->HasKey("volume"));
  const auto all = store->All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "coins");
  EXPECT_EQ(all[0].intValue, 6);
  EXPECT_EQ(all[1].key, "volume");
  EXPECT_EQ(all[1].floatValue, 0.5f);
  EXPECT_EQ(store->UnsavedCount(), 2u);
  // The committed value is still 1, which proves that the 6 read above came from memory.
  EXPECT_EQ(StoredInt(File(), "coins"), "1");

  other.reset();
  EXPECT_TRUE(store->SetInt("level", 3));
  EXPECT_EQ(store->UnsavedCount(), 0u);
  // The count of 3 includes the write that succeeded: "coins" and "volume" were waiting, and
  // "level" went in with them.
  EXPECT_TRUE(log.Contains("saved the 3 value(s) kept in memory; saving works again", LogLevel::Info));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(StoredInt(File(), "coins"), "6");
  EXPECT_EQ(StoredInt(File(), "level"), "3");
  // 0.5 is exact in binary, so its text form is predictable.
  EXPECT_EQ(RawQuery(File(), "SELECT fval FROM kv WHERE key = 'volume'"), "0.5");
}

TEST_F(KeyValueStoreFile, TheFrameLoopRetriesAtMostOncePerIntervalAndLogsNothingMore) {
  auto store = KeyValueStore::Open(File(), ShortWait());
  WriteLockHolder other(File());
  LogCapture log;
  EXPECT_FALSE(store->SetInt("coins", 5));

  // Ten seconds of 16 ms frames with the lock held: tries at 0, 2, 4, 6 and 8 s, all refused.
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  const std::chrono::milliseconds frame(16);
  // 625 frames of 16 ms end at 9984 ms, and 2 seconds are exactly 125 frames, so the tries fall on
  // frames 0, 125, 250, 375 and 500. The other calls return false without waiting for the lock.
  for (int i = 0; i < 625; ++i) EXPECT_FALSE(store->RetryUnsaved(start + i * frame));
  EXPECT_EQ(log.CountErrors(), 1);

  other.Release();
  // The next try is due at 10 s: a frame before that does not touch the file.
  EXPECT_FALSE(store->RetryUnsaved(start + std::chrono::milliseconds(9990)));
  // The lock is free by now, yet the value still waits, because the interval since the try at 8 s
  // is not over.
  EXPECT_EQ(store->UnsavedCount(), 1u);
  EXPECT_TRUE(store->RetryUnsaved(start + std::chrono::seconds(10)));
  EXPECT_EQ(StoredInt(File(), "coins"), "5");
  // With nothing left to save the answer is true at once, even though no interval has passed since
  // the last try.
  EXPECT_TRUE(store->RetryUnsaved(start + std::chrono::seconds(10)));  // nothing waits
}

TEST_F(KeyValueStoreFile, ValuesStillWaitingAtCloseGetOneLastTryAndALossIsNamed) {
  {
    auto store = KeyValueStore::Open(File(), ShortWait());
    WriteLockHolder other(File());
    EXPECT_FALSE(store->SetInt("coins", 7));
    // The lock is released while the value still waits, so the try made as the store closes at the
    // end of this scope succeeds.
    other.Release();
  }
  EXPECT_EQ(StoredInt(File(), "coins"), "7");

  LogCapture log;
  {
    auto store = KeyValueStore::Open(File(), ShortWait());
    WriteLockHolder other(File());
    EXPECT_FALSE(store->SetInt("coins", 8));
    // Closed explicitly while the lock is held. Left to the end of the scope, the lock holder,
    // declared later, would be destroyed first and the last try would succeed.
    store.reset();
  }
  EXPECT_TRUE(log.Contains(
      "Device store " + File().string() + " closed with 1 value(s) it could not save: database is locked",
      LogLevel::Error));
  // The file keeps the 7 from the first half; the 8 is lost, and the log says so.
  EXPECT_EQ(StoredInt(File(), "coins"), "7");
}

TEST_F(KeyValueStoreFile, AReportingStoreKeepsNothingAndEraseTakesTheWaitingValuesWithIt) {
  {
    auto store = KeyValueStore::Open(File(), ShortWait(KeyValueStore::FailedWrites::Report));
    ASSERT_TRUE(store->SetInt("coins", 1));
    WriteLockHolder other(File());
    LogCapture log;
    EXPECT_FALSE(store->SetInt("coins", 5));
    EXPECT_FALSE(store->SetInt("coins", 6));
    EXPECT_FALSE(store->DeleteAll());
    // In Report mode a refused write leaves no trace in memory, so the read returns the committed
    // 1 and neither 5 nor 6.
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    EXPECT_EQ(store->UnsavedCount(), 0u);
    // Two refused writes and one refused erase give three errors, whereas a store that keeps its
    // values logs one for the whole spell.
    EXPECT_EQ(log.CountErrors(), 3) << "each refused command is reported";
    EXPECT_TRUE(log.Contains("could not erase its keys: database is locked", LogLevel::Error));
  }
  auto store = KeyValueStore::Open(File(), ShortWait());
  {
    WriteLockHolder other(File());
    EXPECT_FALSE(store->SetInt("coins", 9));
  }
  // The lock is gone, but 9 still waits in memory. Erasing must drop it too, or the last try at
  // closing would bring "coins" back into the file.
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_FALSE(store->HasKey("coins"));
  store.reset();
  EXPECT_TRUE(KeyValueStore::Open(File())->All().empty());
}

TEST_F(KeyValueStoreFile, AStoreFromANewerBuildIsRefusedAndLeftUntouched) {
  // Covers the next version, a later one and the largest value the signed 32-bit user version can
  // hold.
  for (const int version : {KeyValueStore::kSchemaVersion + 1, 7, INT_MAX}) {
    SCOPED_TRACE(version);
    {
      auto store = KeyValueStore::Open(File());
      store->SetInt("coins", 250);
    }
    RawExec(File(), "PRAGMA user_version=" + std::to_string(version));
    // Read after both connections have closed, so the main file is complete and can be compared
    // byte by byte after the refused opens.
    const std::string before = ReadBytes(File());
    LogCapture log;
    // The refusal must not depend on how the store treats failed writes, so both modes have to
    // give the same message.
    for (const auto failedWrites : {KeyValueStore::FailedWrites::Keep, KeyValueStore::FailedWrites::Report}) {
      KeyValueStore::Options options;
      options.failedWrites = failedWrites;
      try {
        KeyValueStore::Open(File(), options);
        ADD_FAILURE() << "expected an exception";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  fmt::format("Device store {}: this save was written by a newer version of the "
                              "game (format {}); update, or use --data-dir",
                              File().string(), version));
      }
    }
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_FALSE(AnythingSetAside(folder_.Path()));
    // The exception is the only report; the store logs nothing of its own that would repeat it.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(StoredInt(File(), "coins"), "250");
    // The next round needs a fresh store, and the file left here would be refused for its version.
    // The companions are removed too, where they exist.
    for (const char* name : {"store.db", "store.db-wal", "store.db-shm"}) fs::remove(folder_ / name);
  }
}

// Two programs starting on a fresh data folder at the same moment share one store: neither fails,
// neither moves the other's new store aside, and every value either acknowledged is in the file.
TEST_F(KeyValueStoreFile, TwoFirstStartsOnAFreshFolderShareOneStore) {
  constexpr int kPairs = 200;
  // Ten pairs mean twenty children released together, which makes it likelier that the two sides
  // of a pair meet while the store is being created.
  constexpr int kPairsAtOnce = 10;
  int failedStarts = 0;
  int lost = 0;
  int setAside = 0;
  std::vector<std::string> reasons;
  for (int first = 0; first < kPairs; first += kPairsAtOnce) {
    int go[2];
    // Serves as a starting gate: nothing is ever written to it, and the children wait for end of
    // stream. That comes only when all write ends are closed, so each child closes its own copy
    // before it waits.
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int pair = first; pair < first + kPairsAtOnce; ++pair) {
      const fs::path dir = folder_ / std::to_string(pair);
      fs::create_directories(dir);
      for (int side = 0; side < 2; ++side) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid != 0) {
          children.push_back(pid);
          continue;
        }
        ::close(go[1]);
        char c;
        // Returns 0 when the gate opens; the loop repeats only if a signal interrupted the wait.
        while (::read(go[0], &c, 1) < 0 && errno == EINTR) {
        }
        // Exit status 0 means the value was acknowledged, 1 that the write was refused, and 2 that
        // an exception was thrown, whose message goes into a file for the parent.
        int code = 1;
        try {
          auto store = KeyValueStore::Open(dir / "store.db");
          code = store->SetInt("side-" + std::to_string(side), 100 + side) ? 0 : 1;
        } catch (const std::exception& e) {
          std::ofstream(dir / ("why-" + std::to_string(side))) << e.what();
          code = 2;
        }
        ::_exit(code);
      }
    }
    // Closing the pipe wakes every child at once.
    ::close(go[0]);
    ::close(go[1]);
    std::vector<int> codes;
    for (const pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      // Death by a signal is mapped to 128 plus its number, so it is never 0 and counts as a
      // failed start.
      codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    for (int pair = first; pair < first + kPairsAtOnce; ++pair) {
      const fs::path dir = folder_ / std::to_string(pair);
      if (AnythingSetAside(dir)) ++setAside;
      for (int side = 0; side < 2; ++side) {
        // Children were added pair by pair, side 0 before side 1. In the batch that starts at 10,
        // side 1 of pair 12 is at index (12 - 10) * 2 + 1 = 5.
        const int code = codes[static_cast<size_t>((pair - first) * 2 + side)];
        if (code != 0) {
          ++failedStarts;
          // Five reasons are enough to explain a failure without flooding the output; the counter
          // above still includes all of them.
          if (reasons.size() < 5) {
            reasons.push_back(fmt::format("pair {} side {}: exit {} {}", pair, side, code,
                                          ReadBytes(dir / ("why-" + std::to_string(side)))));
          }
          continue;
        }
        // Counts a value that the child reported as saved but that the file does not hold, for
        // example if one side had replaced the store of the other.
        if (StoredInt(dir / "store.db", "side-" + std::to_string(side)) != std::to_string(100 + side)) ++lost;
      }
    }
  }
  std::string why;
  for (const auto& r : reasons) why += r + "\n";
  EXPECT_EQ(failedStarts, 0) << why;
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(setAside, 0);
}

}  // namespace
}  // namespace engine
