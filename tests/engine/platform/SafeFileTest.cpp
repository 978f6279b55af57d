/*
 * Checks file writing through real files and symbolic links in a temporary folder. CheckConfined
 * is tested alone on path strings, then WriteConfined on paths relative to the current folder, and
 * last Write, which also takes absolute paths. The fixture therefore moves the whole process into
 * a "work" folder and keeps a file beside it in "outside", whose unchanged text shows that a write
 * didn't reach it through a link. The current folder is process-wide state, so it is saved first
 * and put back after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/platform/SafeFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The parent folder must already exist. The temporary stream closes at the end of the statement,
// so the text can be read straight after.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A fresh working folder with a precious file outside it (a save another path might reach).
class SafeFileTest : public testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    // The random numbers keep the folders of test runs on the same machine apart.
    root_ = fs::temp_directory_path() / ("nf-safefile-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "outside");
    Put(precious_ = root_ / "outside" / "store.db", "saved progress");
    old_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // Leave the folder before deleting it, as it is the current one and some systems refuse to
    // remove that. The error code overload keeps a failed clean-up from throwing.
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Everything in the working folder, so a left-over temporary file shows.
  std::vector<std::string> Listing() const {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root_ / "work")) out.push_back(fs::relative(e.path(), root_ / "work").string());
    // Directory iteration has no fixed order, so sort to compare with a literal list. Folders are
    // listed as well as files.
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path root_, old_, precious_;
};

}  // namespace

// A ".." counts only as a whole path part, so "..shot.png" is an ordinary name, while "shots/.."
// is refused even though it would end in the working folder. A trailing slash leaves an empty last
// part and is refused like a double one.
TEST(SafeFileCheckTest, ConfinedPathsAreRelativeWithoutDotParts) {
  struct Case {
    const char* path;
    bool ok;
    const char* expect;
  } cases[] = {
      {"shot.png", true, ""},
      {"shots/level-1/shot.png", true, ""},
      {"..shot.png", true, ""},
      {"", false, "empty"},
      {"../shot.png", false, "goes up with \"..\""},
      {"shots/../../shot.png", false, "goes up with \"..\""},
      {"shots/..", false, "goes up with \"..\""},
      {"/tmp/shot.png", false, "is an absolute path"},
      {"./shot.png", false, "empty or \".\" part"},
      {"shots//shot.png", false, "empty or \".\" part"},
      {"shots/", false, "empty or \".\" part"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SafeFile::CheckConfined(c.path, error), c.ok) << c.path;
    if (!c.ok) {
      EXPECT_NE(error.find(c.expect), std::string::npos) << c.path << " gave: " << error;
    }
  }
}

// The second write goes to the same path, so it covers both an existing folder and an existing
// file. Comparing the full listing would expose any extra file left by either write.
TEST_F(SafeFileTest, ConfinedWritesCreateFoldersReplaceWholeFilesAndLeaveNoTemporaryFile) {
  std::string error;
  ASSERT_TRUE(SafeFile::WriteConfined("shots/a/shot.png", "first", error)) << error;
  ASSERT_TRUE(SafeFile::WriteConfined("shots/a/shot.png", "second", error)) << error;
  EXPECT_EQ(Read(root_ / "work/shots/a/shot.png"), "second");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"shots", "shots/a", "shots/a/shot.png"}));
}

TEST_F(SafeFileTest, ConfinedWritesNeverFollowALink) {
  // Covers a link as the file itself, as the first folder and below a real folder. The last row
  // also asks for a folder that doesn't exist yet, which must not be created behind the link.
  fs::create_symlink(precious_, "link.png");
  fs::create_directory_symlink(root_ / "outside", "linked");
  fs::create_directory("real");
  fs::create_directory_symlink(root_ / "outside", "real/inner");
  struct Case {
    const char* path;
    const char* expect;
  } cases[] = {
      {"link.png", "\"link.png\" is a symbolic link"},
      {"linked/store.db", "passes through \"linked\", which is a symbolic link"},
      {"real/inner/store.db", "passes through \"real/inner\", which is a symbolic link"},
      {"real/inner/new/x.png", "passes through \"real/inner\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SafeFile::WriteConfined(c.path, "PNG", error)) << c.path;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.path << " gave: " << error;
  }
  EXPECT_EQ(Read(precious_), "saved progress");
  EXPECT_EQ(fs::directory_iterator(root_ / "outside")->path(), precious_) << "nothing was created outside";
  // The refused write must leave the link in place too, not swap it for a file.
  EXPECT_TRUE(fs::is_symlink("link.png"));
}

TEST_F(SafeFileTest, TheUsersOwnPathMayBeAbsoluteAndReplacesALinkInsteadOfWritingThroughIt) {
  std::string error;
  // The "shots" folder doesn't exist yet, so this write has to create it.
  const fs::path shot = root_ / "outside" / "shots" / "frame.png";
  ASSERT_TRUE(SafeFile::Write(shot, "PNG", error)) << error;
  EXPECT_EQ(Read(shot), "PNG");

  fs::create_symlink(precious_, root_ / "outside" / "shots" / "link.png");
  // Here a link at the target is no error: the link itself is replaced by a new file, and the file
  // it pointed to keeps its text.
  ASSERT_TRUE(SafeFile::Write(root_ / "outside" / "shots" / "link.png", "PNG", error)) << error;
  EXPECT_EQ(Read(precious_), "saved progress");
  EXPECT_FALSE(fs::is_symlink(root_ / "outside" / "shots" / "link.png"));

  EXPECT_FALSE(SafeFile::Write(root_ / "outside", "PNG", error)) << "a folder is not replaced";
}
