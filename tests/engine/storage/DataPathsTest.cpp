/*
 * Checks how the data folder is chosen: an override string wins, otherwise a provider function is
 * asked, and the result is an absolute folder that exists on disk. Each test works under its own
 * temporary root, which the fixture creates and removes. Tests with an override pass a provider
 * that records a failure when called, which proves the order of choice. Failures must arrive as
 * std::runtime_error with a message that names the path or the --data-dir option.
 */
#include "engine/storage/DataPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataPathsTest : public ::testing::Test {
 protected:
  DataPathsTest() {
    // Process id, counter and random number together keep the folder names apart, both between
    // tests in one process and between test processes running at the same time.
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("nf-datapaths-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  ~DataPathsTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A provider that fails the test if it is asked.
  static std::string NotAsked() {
    ADD_FAILURE() << "the default folder was asked for although an override was given";
    return "/nonexistent";
  }

  fs::path root_;
};

TEST_F(DataPathsTest, AnOverrideWinsAndIsCreatedWithItsParents) {
  const fs::path wanted = root_ / "a" / "b" / "data";
  const fs::path dir = DataPaths::Resolve(wanted.string(), &DataPathsTest::NotAsked);
  EXPECT_EQ(dir, wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_EQ(DataPaths::StoreFile(dir), wanted / "store.db");
  // Resolving an existing folder again is fine.
  EXPECT_EQ(DataPaths::Resolve(wanted.string() + "/", &DataPathsTest::NotAsked), wanted);
}

TEST_F(DataPathsTest, ARelativeOverrideBecomesAbsolute) {
  // The current folder belongs to the whole process, so it is restored before the checks.
  // EXPECT_NO_THROW catches an exception from Resolve, which would otherwise skip that restore.
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  fs::path dir;
  EXPECT_NO_THROW(dir = DataPaths::Resolve(std::string("rel/data"), &DataPathsTest::NotAsked));
  fs::current_path(before);
  EXPECT_TRUE(dir.is_absolute());
  EXPECT_EQ(dir, root_ / "rel" / "data");
  EXPECT_TRUE(fs::is_directory(root_ / "rel" / "data"));
}

TEST_F(DataPathsTest, WithoutOverrideThePlatformFolderIsUsedWithoutItsTrailingSeparator) {
  // Counts the calls, since the provider must be asked exactly once. It returns the path with a
  // slash at the end, which the resolved folder must no longer have.
  int asked = 0;
  const fs::path pref = root_ / "Velto" / "Nebula Ferry";
  const fs::path dir = DataPaths::Resolve(std::nullopt, [&] {
    ++asked;
    return pref.string() + "/";
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dir, pref);
  EXPECT_TRUE(fs::is_directory(pref));
  EXPECT_EQ(DataPaths::StoreFile(dir).string(), pref.string() + "/store.db");
}

TEST_F(DataPathsTest, ThrowsWithAClearMessageWhenNoFolderCanBeHad) {
  // The temporary stream closes at the end of this statement, so the file and its one byte exist
  // before the cases run.
  std::ofstream(root_ / "plain-file") << "x";
  struct Case {
    const char* name;
    std::optional<std::string> override;
    std::function<std::string()> provider;
    std::string mentions;
  };
  // Where a path is at fault the message must contain that path; where there is no path to name it
  // must point to --data-dir. An empty override counts as an error and does not fall through to
  // the provider.
  const Case cases[] = {
      {"parent is a file", (root_ / "plain-file" / "data").string(), &DataPathsTest::NotAsked,
       (root_ / "plain-file" / "data").string()},
      {"override is a file", (root_ / "plain-file").string(), &DataPathsTest::NotAsked,
       (root_ / "plain-file").string()},
      {"provider is a file", std::nullopt, [this] { return (root_ / "plain-file").string(); },
       (root_ / "plain-file").string()},
      {"provider failed", std::nullopt, [] { return std::string(); }, "--data-dir"},
      {"no provider", std::nullopt, nullptr, "--data-dir"},
      {"empty override", std::string(), &DataPathsTest::NotAsked, "--data-dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DataPaths::Resolve(c.override, c.provider);
      ADD_FAILURE() << "expected an exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  // The file that stood in the way must still hold its byte: no case may replace it with a folder.
  std::ifstream in(root_ / "plain-file");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

}  // namespace
}  // namespace engine
