// The device store as a player and a tester meet it from outside: a full disk, another program's
// lock and a save from a newer version never lose progress, and no refused change claims success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RunProgram.h"

namespace {

using e2e::RunProgram;
using e2e::TempDir;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AnythingSetAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

// Runs SQL on the store as another program would; the connection stays open (holding whatever the
// SQL took) until the object dies.
class OtherProgram {
 public:
  OtherProgram(const fs::path& file, const char* sql) {
    ok_ = sqlite3_open(file.string().c_str(), &db_) == SQLITE_OK &&
          sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~OtherProgram() {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool Ok() const { return ok_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

// A small tmpfs on a folder for as long as the object lives.
class SmallDisk {
 public:
  SmallDisk(const fs::path& dir, const char* size) : dir_(dir) {
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  void Fill() const {
    const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }
  void Free() const { fs::remove(dir_ / "filler"); }

 private:
  fs::path dir_;
  bool mounted_ = false;
};

TEST(SavesTest, AFullDiskKeepsTheStoreWhereItIsAndNoRefusedChangeClaimsSuccess) {
  TempDir data;
  SmallDisk disk(data.Path(), "size=80k");
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string d = " --data-dir " + data.Quoted();
  ASSERT_EQ(RunProgram("store set a int 1" + d).exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(disk.Fill());

  auto set = RunProgram("store set b int 2" + d);
  EXPECT_EQ(set.exitCode, 1) << set.output;
  EXPECT_NE(set.output.find("Free some space on that disk"), std::string::npos) << set.output;
  auto erase = RunProgram("store erase" + d);
  EXPECT_EQ(erase.exitCode, 1) << erase.output;
  EXPECT_EQ(erase.output.find("Erased every key"), std::string::npos) << erase.output;
  auto play = RunProgram("--headless --frames 10" + d);
  EXPECT_EQ(play.exitCode, 1) << play.output;
  EXPECT_NE(play.output.find("it was left as it is. Free some space on that disk and start again"),
            std::string::npos)
      << play.output;
  EXPECT_FALSE(AnythingSetAside(data.Path()));

  disk.Free();
  auto dump = RunProgram("store dump" + d);
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_EQ(dump.output, "a\tint\t1\n");
  EXPECT_FALSE(AnythingSetAside(data.Path()));
}

TEST(SavesTest, AChangeAnotherProgramsLockRefusesExitsOneAndTheOldValueStays) {
  TempDir data;
  const std::string d = " --data-dir " + data.Quoted();
  ASSERT_EQ(RunProgram("store set coins int 1" + d).exitCode, 0);
  {
    OtherProgram other(data.Path() / "store.db", "BEGIN IMMEDIATE");
    ASSERT_TRUE(other.Ok());
    auto set = RunProgram("store set coins int 2" + d);
    EXPECT_EQ(set.exitCode, 1) << set.output;
    EXPECT_NE(set.output.find("could not save int 2 for key 'coins': database is locked"), std::string::npos)
        << set.output;
  }
  auto dump = RunProgram("store dump" + d);
  EXPECT_EQ(dump.output, "coins\tint\t1\n");
}

TEST(SavesTest, ASaveFromANewerVersionIsRefusedBeforeAnythingRunsAndLeftUntouched) {
  TempDir data;
  const std::string d = " --data-dir " + data.Quoted();
  const fs::path file = data.Path() / "store.db";
  ASSERT_EQ(RunProgram("store set coins int 250" + d).exitCode, 0);
  { OtherProgram newer(file, "PRAGMA user_version=2"); }
  const std::string before = ReadBytes(file);

  const std::string message =
      "[error] Device store " + file.string() +
      ": this save was written by a newer version of the game (format 2); update, or use --data-dir\n";
  for (const char* args : {"store dump", "store set coins int 1", "store erase", "--headless --frames 30"}) {
    SCOPED_TRACE(args);
    auto r = RunProgram(args + d);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.output.ends_with(message)) << "nothing may run after the refusal:\n" << r.output;
  }
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(AnythingSetAside(data.Path()));
}

}  // namespace
