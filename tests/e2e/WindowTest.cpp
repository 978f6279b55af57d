// The game window through the real program under a virtual display of its own (skipped where Xvfb
// is not installed): where a play script may write its screenshots, and what fullscreen shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PngImage.h"
#include "RunProgram.h"
#include "VirtualDisplay.h"

using e2e::PngImage;
using e2e::ProgramResult;
using e2e::TempDir;
using e2e::VirtualDisplay;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A real X11 window on that display; sanitised builds are told about the one buffer the X11 client
// libraries' D-Bus connection keeps for the life of the process.
std::string WindowEnv(const VirtualDisplay& d, const TempDir& dir) {
  const auto suppressions = dir.Write("lsan.supp", "leak:libdbus-1.so\n");
  return "DISPLAY=" + d.Display() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
         suppressions.string() + "'";
}

#define REQUIRE_DISPLAY(d, screen)                                                                       \
  if (!VirtualDisplay::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)"; \
  VirtualDisplay d(screen);                                                                              \
  ASSERT_FALSE(d.Display().empty()) << "Xvfb did not start"

}  // namespace

// A script is data anyone may send: its screenshot paths are refused before the first frame when
// they leave the working folder, and a link planted at the name is refused when the step runs,
// leaving the file it points at (here the live store) untouched.
TEST(WindowTest, AScriptsScreenshotsStayInsideTheWorkingFolder) {
  TempDir dir;
  const std::string data = " --data-dir " + dir.Quoted();
  for (const std::string path : {"../escape.png", "/tmp/escape.png", "shots/../../escape.png"}) {
    const fs::path script = dir.Write("bad.json", R"([{"wait": 0.1}, {"screenshot": ")" + path + R"("}, {"quit": 0}])");
    ProgramResult r = e2e::RunIn(dir.Path(), "SDL_AUDIODRIVER=dummy", "--headless --script '" + script.string() + "'" + data);
    EXPECT_EQ(r.exitCode, 2) << path << "\n" << r.output;
    EXPECT_NE(r.output.find("step 1: screenshot \"" + path + "\""), std::string::npos) << r.output;
  }
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escape.png"));

  REQUIRE_DISPLAY(display, "1280x1024x24");
  ProgramResult first = e2e::RunWith("SDL_AUDIODRIVER=dummy", "store set coins int 250" + data);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const fs::path store = dir.Path() / "store.db";
  const std::string saved = Read(store);
  fs::create_directory(dir.Path() / "work");
  fs::create_symlink(store, dir.Path() / "work" / "shot.png");
  fs::create_directory_symlink(dir.Path(), dir.Path() / "work" / "up");
  struct Case {
    std::string path, expect;
  } cases[] = {
      {"shot.png", "\"shot.png\" is a symbolic link"},
      {"up/store.db", "\"up/store.db\" passes through \"up\", which is a symbolic link"},
  };
  for (const Case& c : cases) {
    const fs::path script = dir.Write("link.json", R"([{"wait": 0.1}, {"screenshot": ")" + c.path + R"("}, {"quit": 0}])");
    ProgramResult r = e2e::RunIn(dir.Path() / "work", WindowEnv(display, dir),
                                 "--scene EngineDemo --script '" + script.string() + "'" + data);
    EXPECT_EQ(r.exitCode, 1) << c.path << "\n" << r.output;
    EXPECT_NE(r.output.find("Script step 1 (screenshot) failed: cannot write screenshot: " + c.expect), std::string::npos)
        << r.output;
  }
  EXPECT_EQ(Read(store), saved) << "the store was written through a link";
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "work" / "shot.png"));

  // An ordinary relative path, folders created on the way, writes a PNG there.
  const fs::path script = dir.Write("ok.json", R"([{"wait": 0.1}, {"screenshot": "shots/demo.png"}, {"quit": 0}])");
  ProgramResult r = e2e::RunIn(dir.Path() / "work", WindowEnv(display, dir), "--scene EngineDemo --script '" + script.string() + "'" + data);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  PngImage img;
  std::string error;
  EXPECT_TRUE(img.Load(dir.Path() / "work" / "shots" / "demo.png", error)) << error;
}
