/*
 * Exercises integer, flag and float items that each tie one key of a key-value store to an
 * in-memory copy. Most tests plant a raw value in the store, build an item on that key, change it
 * and then read the store directly, so both sides of the item are checked. These run on an
 * in-memory store. The last test uses a real database file instead, because a second SQLite
 * connection has to hold its write lock while items are saved. It then releases the lock, retries
 * the writes and reopens the file to see what reached the disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SavedBoolItem.h"
#include "game/core/SavedFloatItem.h"
#include "game/core/SavedIntItem.h"

namespace {

using game::SavedBoolItem;
using game::SavedFloatItem;
using game::SavedIntItem;

class SavedItemTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so keys written by one test are never
  // seen by another.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
};

TEST_F(SavedItemTest, FreshInstallReadsZeroAndFalseAndCreatesTheKeys) {
  SavedIntItem coins("coins", *store);
  SavedBoolItem firstTime("game-first-time", *store);
  EXPECT_EQ(coins.Value(), 0);
  EXPECT_FALSE(firstTime.Value());
  // Merely constructing an integer or flag item writes its key with 0.
  ASSERT_TRUE(store->HasKey("coins"));
  ASSERT_TRUE(store->HasKey("game-first-time"));
  // The fallback of -1 differs from the expected 0, so a missing key cannot pass for a stored
  // zero.
  EXPECT_EQ(store->GetInt("coins", -1), 0);
  EXPECT_EQ(store->GetInt("game-first-time", -1), 0);
}

TEST_F(SavedItemTest, IntegerLoadsTheStoredValueAndWritesThrough) {
  store->SetInt("coins", 42);
  SavedIntItem coins("coins", *store);
  EXPECT_EQ(coins.Value(), 42);
  coins.SetValue(7);
  EXPECT_EQ(store->GetInt("coins", -1), 7);
  // Save() writes the item's own copy again, whatever the store holds now.
  store->SetInt("coins", 99);
  EXPECT_EQ(coins.Value(), 7);
  coins.Save();
  EXPECT_EQ(store->GetInt("coins", -1), 7);
}

TEST_F(SavedItemTest, FlagReadsAnyPositiveIntegerAsTrue) {
  // The values sit around the boundary: 2 rules out a test for exactly 1, and -1 rules out a test
  // for non-zero.
  const struct {
    int stored;
    bool expected;
  } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}, {-7, false}};
  for (const auto& c : cases) {
    store->SetInt("flag", c.stored);
    SavedBoolItem flag("flag", *store);
    EXPECT_EQ(flag.Value(), c.expected) << "stored " << c.stored;
    EXPECT_EQ(static_cast<bool>(flag), c.expected) << "stored " << c.stored;
    // Loading writes the stored integer back unchanged, not a normalised 0/1.
    EXPECT_EQ(store->GetInt("flag", 123), c.stored);
  }
}

TEST_F(SavedItemTest, FlagWritesOneAndZero) {
  store->SetInt("flag", 5);
  SavedBoolItem flag("flag", *store);
  // The flag already reads true from the stored 5, so finding 1 afterwards shows that SetValue
  // writes even when the boolean does not change.
  flag.SetValue(true);
  EXPECT_EQ(store->GetInt("flag", -1), 1);
  flag.SetValue(false);
  EXPECT_EQ(store->GetInt("flag", -1), 0);
  EXPECT_FALSE(flag.Value());
}

TEST_F(SavedItemTest, FloatNeverWrittenIsDefaultUntilSetEvenToZero) {
  SavedFloatItem volume("Music-Volume", *store);
  EXPECT_TRUE(volume.IsDefault());
  EXPECT_EQ(volume.Value(), 0.0f);
  EXPECT_FALSE(store->HasKey("Music-Volume")) << "loading an absent float must not create it";
  // This equals the copy the item already holds, yet it must still be written: the key's presence
  // is what ends the default state.
  volume.SetValue(0.0f);
  EXPECT_FALSE(volume.IsDefault());
  EXPECT_TRUE(store->HasKey("Music-Volume"));
}

TEST_F(SavedItemTest, FloatIsDefaultAsksTheStoreEachTime) {
  SavedFloatItem mine("Sound-Volume", *store);
  ASSERT_TRUE(mine.IsDefault());
  SavedFloatItem other("Sound-Volume", *store);
  other.SetValue(0.25f);
  EXPECT_FALSE(mine.IsDefault()) << "IsDefault is a live question, not a flag cached at construction";
  EXPECT_EQ(mine.Value(), 0.0f) << "the copy stays the item's own";
}

TEST_F(SavedItemTest, FloatLoadsTheStoredValue) {
  store->SetFloat("map-ship-distance", 12.5f);
  SavedFloatItem distance("map-ship-distance", *store);
  EXPECT_FALSE(distance.IsDefault());
  EXPECT_EQ(static_cast<float>(distance), 12.5f);
}

TEST_F(SavedItemTest, TwoItemsOnOneKeyKeepTheirOwnCopies) {
  SavedIntItem a("coins", *store);
  SavedIntItem b("coins", *store);
  a.SetValue(10);
  // b was built while the key held 0, and it does not look at the store again when asked for its
  // value.
  EXPECT_EQ(b.Value(), 0) << "a write through one item is not seen by the other";
  EXPECT_EQ(SavedIntItem("coins", *store).Value(), 10) << "a new item sees it";

  SavedBoolItem f1("flag", *store);
  SavedBoolItem f2("flag", *store);
  f1.SetValue(true);
  EXPECT_FALSE(f2.Value());
  // The stale copy wins if it is saved again: owners must not keep two items on one key.
  f2.SetValue(f2.Value());
  // f2 still held false, so saving it put 0 over the 1 that f1 had written.
  EXPECT_FALSE(SavedBoolItem("flag", *store).Value());

  SavedFloatItem v1("volume", *store);
  SavedFloatItem v2("volume", *store);
  v1.SetValue(0.5f);
  EXPECT_EQ(v2.Value(), 0.0f);
  EXPECT_EQ(SavedFloatItem("volume", *store).Value(), 0.5f);
}

// The device store of a session that another program locks for a while (the store command, a
// backup tool): every write of that time is refused by the disk.
class SavedItemLockedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // Process id plus a random number keeps test runs on the same machine out of each other's
    // database.
    folder_ = std::filesystem::temp_directory_path() /
              ("nf-saved-items-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    store_ = engine::KeyValueStore::Open(File(), ShortWait());
  }
  // The order matters: the foreign lock and both database connections go before the folder that
  // holds their file. The error_code overload keeps a failed removal from throwing out of the
  // teardown.
  void TearDown() override {
    Unlock();
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    engine::Log::SetConsoleEnabled(true);
  }
  std::filesystem::path File() const { return folder_ / "store.db"; }
  static engine::KeyValueStore::Options ShortWait() {
    engine::KeyValueStore::Options options;
    // A short wait keeps the test quick, since several writes below run into the lock.
    options.busyTimeout = std::chrono::milliseconds(50);
    return options;
  }
  // BEGIN IMMEDIATE takes SQLite's write lock at once, while a plain BEGIN would take none until
  // its first statement. A failed ASSERT only leaves this helper, so the caller wraps it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Lock() {
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &other_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Unlock() {
    // The test unlocks by itself and TearDown does so again, so a second call has to do nothing.
    if (other_ == nullptr) return;
    sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }

  std::filesystem::path folder_;
  std::unique_ptr<engine::KeyValueStore> store_;
  sqlite3* other_ = nullptr;
};

TEST_F(SavedItemLockedStoreTest, ARefusedWriteKeepsTheValueAndIsSavedOnceTheStoreWorks) {
  // Built before the lock is taken, so only the later writes are refused.
  SavedIntItem coins("coins", *store_);
  ASSERT_NO_FATAL_FAILURE(Lock());
  {
    coins.SetValue(250);
    EXPECT_EQ(coins.Value(), 250);
    EXPECT_FALSE(coins.Save()) << "the write did not reach the disk";
    // Owners that build a fresh item on every call still read the latest value.
    EXPECT_EQ(SavedIntItem("coins", *store_).Value(), 250);

    // Scene-bound owners may drop their items before the store works again.
    SavedBoolItem firstTime("game-first-time", *store_);
    firstTime.SetValue(true);
    EXPECT_TRUE(firstTime.Value());
    SavedFloatItem volume("Music-Volume", *store_);
    EXPECT_TRUE(volume.IsDefault());
    volume.SetValue(0.5f);
    // IsDefault asks the store, so the store has to answer for a value that is not on the disk
    // yet.
    EXPECT_FALSE(volume.IsDefault());
    EXPECT_EQ(SavedFloatItem("Music-Volume", *store_).Value(), 0.5f);
  }
  Unlock();
  // This has to follow Unlock, as the lock would refuse the retried writes too.
  EXPECT_TRUE(store_->RetryUnsaved(std::chrono::steady_clock::now()));

  // The first store is closed before the file is opened again, so the values below can only come
  // from the disk and not from what that store kept in memory.
  store_.reset();
  store_ = engine::KeyValueStore::Open(File());
  EXPECT_EQ(SavedIntItem("coins", *store_).Value(), 250);
  EXPECT_TRUE(SavedBoolItem("game-first-time", *store_).Value());
  SavedFloatItem volume("Music-Volume", *store_);
  EXPECT_FALSE(volume.IsDefault());
  EXPECT_EQ(volume.Value(), 0.5f);
}

}  // namespace
