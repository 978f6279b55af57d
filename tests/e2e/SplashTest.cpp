// Start-up through the real program: the README's example script as it is written, the first and
// later Play from the title screen, and what a first start leaves in a fresh save folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RunProgram.h"

using e2e::RunProgram;
using e2e::TempDir;

namespace {

// The indented JSON block that follows "Example" in the README's play-script section.
std::string ReadmeExampleScript() {
  std::ifstream in(std::string(NF_SOURCE_DIR) + "/README.md");
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  // Each search starts where the previous one matched, which keeps it inside the right section. A
  // search starting from npos finds nothing, so a missing marker carries through to the check
  // below.
  const size_t section = text.find("## Play scripts");
  const size_t example = text.find("Example", section);
  const size_t start = text.find("\n    [", example);
  const size_t end = text.find("\n    ]", start);
  if (section == std::string::npos || example == std::string::npos || start == std::string::npos ||
      end == std::string::npos)
    return {};
  // The closing marker is 6 characters long (newline, four spaces, bracket), so end + 6 keeps the
  // bracket, while start + 1 drops the leading newline.
  std::string block = text.substr(start + 1, end + 6 - (start + 1));
  std::string script;
  std::istringstream lines(block);
  // Removes the four spaces of Markdown indentation and keeps deeper ones. The length test matters
  // for blank lines, where substr(4) would throw.
  for (std::string line; std::getline(lines, line);)
    script += (line.size() >= 4 ? line.substr(4) : line) + "\n";
  return script;
}

// Callers look for whole lines of key, type and value separated by tabs.
std::string Dump(const TempDir& data) { return RunProgram("store dump --data-dir " + data.Quoted()).output; }

}  // namespace

TEST(SplashTest, TheReadmeExampleScriptRunsAsWritten) {
  const std::string script = ReadmeExampleScript();
  // The helper returns an empty string when a marker is missing, so this stops the test before it
  // runs an empty script.
  ASSERT_NE(script.find("\"quit\""), std::string::npos) << "no example script found in README.md";
  TempDir data;
  auto r = RunProgram("--headless --script " + data.Write("my-run.json", script).string() + " --data-dir " +
                      data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << script << "\n" << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(SplashTest, TheFirstPlayFliesTheIntroLevelAndTheNextOpensTheMap) {
  // Both runs share this folder, so the second start finds what the first one saved.
  TempDir data;
  const std::string first = data.Write("first.json", R"([
    {"wait_log": "Splash screen initialized", "timeout": 20},
    {"click": "Canvas/PlayButton"},
    {"wait_scene": "Game", "timeout": 20},
    {"wait_scene": "IntroLevel", "timeout": 20},
    {"quit": 0}
  ])")
                                .string();
  auto r = RunProgram("--headless --script " + first + " --data-dir " + data.Quoted());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("--- REGULAR LEVEL --- :IntroLevel"), std::string::npos) << r.output;
  std::string dump = Dump(data);
  EXPECT_NE(dump.find("game-first-time\tint\t1\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("was-analytics-prompt-shown\tint\t0\n"), std::string::npos) << dump;

  const std::string later = data.Write("later.json", R"([
    {"wait_log": "Splash screen initialized", "timeout": 20},
    {"click": "Canvas/PlayButton"},
    {"wait_scene": "Map", "timeout": 20},
    {"quit": 0}
  ])")
                                .string();
  r = RunProgram("--headless --script " + later + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Reaching Map is not enough: the intro level must not appear anywhere in the second run's
  // output.
  EXPECT_EQ(r.output.find("IntroLevel"), std::string::npos) << r.output;
}

TEST(SplashTest, AWaitThatTimesOutSaysItsSecondsAsPeopleWriteThem) {
  TempDir data;
  const std::string script = data.Write("late.json", R"([
    {"wait_scene": "Nowhere", "timeout": 1.5}
  ])")
                                 .string();
  // A wait that runs out makes the program exit with 1, so no quit step is needed.
  auto r = RunProgram("--headless --script " + script + " --data-dir " + data.Quoted());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("scene \"Nowhere\" was not loaded within 1.5 s"), std::string::npos) << r.output;
  const std::string log = data.Write("log.json", R"([
    {"wait_log": "never printed", "timeout": 2}
  ])")
                              .string();
  r = RunProgram("--headless --script " + log + " --data-dir " + data.Quoted());
  // The unit directly follows the 2, so a message saying 2.000000 s would not match.
  EXPECT_NE(r.output.find("no log line containing \"never printed\" within 2 s"), std::string::npos)
      << r.output;
}
