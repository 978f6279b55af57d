/*
 * Runs the real program with cloud command-line options and judges it by exit code and output.
 * Each test makes its own temporary folder and passes it as --data-dir, so the runs inside one
 * test share saved state and separate tests do not. Refused options must end with code 2, while
 * accepted ones let a short headless run finish with 0.
 */
#include <gtest/gtest.h>

#include "RunProgram.h"

using e2e::RunProgram;
using e2e::TempDir;

// Cloud options that would send tokens in the clear, name no operation or hold no number are
// refused before the game starts, with exit code 2 and the reason.
TEST(CloudOptionsTest, BadCloudOptionsAreRefusedWithTheReason) {
  TempDir data;
  // The leading space matters, because this text is appended directly to each case's arguments.
  const std::string d = " --headless --frames 1 --data-dir " + data.Quoted();
  struct Case {
    std::string args;
    std::string expect;
  } cases[] = {
      {"--cloud http://10.1.2.3:8080", "in the clear"},
      {"--cloud http://example.com", "in the clear"},
      {"--cloud 'ftp://127.0.0.1'", "is not a server address"},
      {"--cloud-fail sign-in,signin", "unknown operation \"signin\""},
      {"--cloud-timeout 0", "--cloud-timeout"},
      {"--cloud-timeout soon", "--cloud-timeout"},
      {"--cloud-latency -5", "--cloud-latency"},
  };
  for (const auto& c : cases) {
    auto r = RunProgram(c.args + d);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CloudOptionsTest, TheEmbeddedServicesRunByDefaultAndTheDumpSaysWhenThereIsNothingYet) {
  TempDir data;
  // The dump has to come before the game run, since a run sets up the store and this message would
  // then be gone.
  auto dump = RunProgram("cloud dump --data-dir " + data.Quoted());
  EXPECT_EQ(dump.exitCode, 2);
  EXPECT_NE(dump.output.find("cloud.db does not exist"), std::string::npos) << dump.output;
  auto run =
      RunProgram("--headless --frames 30 --cloud-fail sign-in --cloud-latency 5 --data-dir " + data.Quoted());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // A sign-in failure asked for on the command line must not show up as an error line.
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST(CloudOptionsTest, ARunSetsUpTheEmbeddedStoreAndTheDumpOfAFreshOneIsEmpty) {
  TempDir data;
  // Fatal on failure, because without a completed run there is no store to dump.
  ASSERT_EQ(RunProgram("--headless --frames 2 --data-dir " + data.Quoted()).exitCode, 0);
  auto dump = RunProgram("cloud dump --data-dir " + data.Quoted());
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_EQ(dump.output, "");
}
