#include <gtest/gtest.h>

#include "RunProgram.h"

using e2e::RunProgram;
using e2e::TempDir;

TEST(ProgramTest, HeadlessRunStopsAfterTheGivenFrames) {
  TempDir data;
  auto r = RunProgram("--headless --frames 120 --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(ProgramTest, StoreCommandsRoundTrip) {
  TempDir data;
  std::string d = " --data-dir " + data.Quoted();
  EXPECT_EQ(RunProgram("store set coins int 250" + d).exitCode, 0);
  EXPECT_EQ(RunProgram("store set Music-Volume float 0.5" + d).exitCode, 0);
  auto dump = RunProgram("store dump" + d);
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_EQ(dump.output, "Music-Volume\tfloat\t0.5\ncoins\tint\t250\n");
  auto get = RunProgram("store get coins" + d);
  EXPECT_EQ(get.output, "250\n");
  EXPECT_EQ(RunProgram("store get nothing" + d).exitCode, 1);
  EXPECT_EQ(RunProgram("store erase" + d).exitCode, 0);
  EXPECT_EQ(RunProgram("store dump" + d).output, "");
}

TEST(ProgramTest, BadInputGivesExitCodeTwoWithAClearMessage) {
  TempDir data;
  std::string d = " --data-dir " + data.Quoted();
  struct Case {
    std::string args;
    std::string expect;
  } cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--headless --frames -3", "--frames"},
      {"--log-level loud", "--log-level"},
      {"store set coins int twelve", "is not a 32-bit integer"},
      {"store set coins int 99999999999", "is not a 32-bit integer"},
      {"store set volume float nan", "is not a finite number"},
      {"store set coins text 3", "must be int or float"},
      {"--headless --script " + (data.Path() / "missing.json").string(), "cannot read"},
  };
  for (auto& c : cases) {
    auto r = RunProgram(c.args + d);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(ProgramTest, ScriptsAreCheckedBeforeTheFirstFrameAndFailingStepsAreNamed) {
  TempDir data;
  std::string d = " --data-dir " + data.Quoted();
  auto bad = data.Write("bad.json", R"([{"wait": 0.1}, {"fly": true}])");
  auto r = RunProgram("--headless --script " + bad.string() + d);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("step 1: unknown verb \"fly\""), std::string::npos) << r.output;

  auto click = data.Write("click.json", R"([{"frames": 2}, {"click": "Canvas/Nowhere/Button"}, {"quit": 0}])");
  r = RunProgram("--headless --script " + click.string() + d);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Script step 1 (click) failed"), std::string::npos) << r.output;

  auto quit = data.Write("quit.json", R"([{"log": "hello from the script"}, {"wait": 0.5}, {"quit": 7}])");
  r = RunProgram("--headless --script " + quit.string() + d);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_NE(r.output.find("[info] hello from the script"), std::string::npos) << r.output;
}

// Every numeric option: NaN, infinities, values out of range and non-numbers exit with 2 before
// anything runs, naming the option and its range as a person writes it (never the bounds of the
// C++ type); values inside the range are taken.
TEST(ProgramTest, NumericOptionsRefuseNonFiniteAndOutOfRangeValues) {
  TempDir data;
  const std::string d = "--headless --data-dir " + data.Quoted();
  struct Case {
    std::string option, value;
    bool accepted;
    std::string range;  // stated in the error
  } cases[] = {
      {"--fixed-dt", "nan", false, "from 0.0001 to 1"},
      {"--fixed-dt", "-nan", false, "from 0.0001 to 1"},
      {"--fixed-dt", "inf", false, "from 0.0001 to 1"},
      {"--fixed-dt", "-infinity", false, "from 0.0001 to 1"},
      {"--fixed-dt", "1e400", false, "from 0.0001 to 1"},
      {"--fixed-dt", "0", false, "from 0.0001 to 1"},
      {"--fixed-dt", "1.5", false, "from 0.0001 to 1"},
      {"--fixed-dt", "0.02", true, ""},
      {"--frames", "-1", false, "a whole number, 0 or more"},
      {"--frames", "nan", false, "a whole number, 0 or more"},
      {"--frames", "2.5", false, "a whole number, 0 or more"},
      {"--frames", "99999999999999999999", false, "a whole number, 0 or more"},
      {"--frames", "0", true, ""},
      {"--seed", "-1", false, "from 0 to 4294967295"},
      {"--seed", "4294967296", false, "from 0 to 4294967295"},
      {"--seed", "inf", false, "from 0 to 4294967295"},
      {"--seed", "4294967295", true, ""},
      {"--screenshot-every", "0", false, "from 1 to 2147483647"},
      {"--screenshot-every", "nan", false, "from 1 to 2147483647"},
      {"--screenshot-every", "5", true, ""},
  };
  for (const Case& c : cases) {
    const std::string args = c.option + " " + c.value;
    auto r = RunProgram(d + (c.option == "--frames" ? "" : " --frames 1") + " " + args);
    if (c.accepted) {
      EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
      continue;
    }
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.option + ": \"" + c.value + "\" is not"), std::string::npos) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.range), std::string::npos) << args << "\n" << r.output;
    EXPECT_LT(r.output.size(), 200u) << args << "\n" << r.output;
  }
}

// With no display SDL would fall back to an invisible window and the game would run unseen: the
// program says so and exits with 1, unless that video driver was asked for by name.
TEST(ProgramTest, NoDisplayWithoutHeadlessIsRefusedUnlessTheDriverWasChosen) {
  TempDir data;
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  auto r = e2e::RunWith(noDisplay, "--frames 5 --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("no display is available"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("DISPLAY"), std::string::npos) << r.output;

  // SDL's offscreen driver loads the system's EGL, whose unloaded driver keeps allocations that
  // sanitised builds would report as the program's.
  r = e2e::RunWith(noDisplay + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 5 --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("no display is available"), std::string::npos) << r.output;
}
