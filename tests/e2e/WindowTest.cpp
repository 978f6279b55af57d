// The game window through the real program under a virtual display of its own (skipped where Xvfb
// is not installed): where a play script may write its screenshots, and what fullscreen shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PngImage.h"
#include "RunProgram.h"
#include "TestWindowManager.h"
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

namespace {

// Whether the fullscreen shot shows what the windowed one shows: each probe of a grid over the
// windowed shot must find its colour near the same place of the fullscreen shot (scaled by the
// size ratio; a pixel's neighbours count, for edges that fall between pixels). Returns the share of
// probes that match.
double MatchingProbes(const PngImage& windowed, const PngImage& full, std::string& firstMiss) {
  const double sx = static_cast<double>(full.Width()) / windowed.Width();
  const double sy = static_cast<double>(full.Height()) / windowed.Height();
  int probes = 0, matches = 0;
  for (int y = 5; y < windowed.Height(); y += 10) {
    for (int x = 5; x < windowed.Width(); x += 10) {
      const PngImage::Rgb want = windowed.At(x, y);
      const int fx = static_cast<int>((x + 0.5) * sx), fy = static_cast<int>((y + 0.5) * sy);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int px = fx + dx, py = fy + dy;
          found = px >= 0 && py >= 0 && px < full.Width() && py < full.Height() && full.At(px, py).Near(want, 40);
        }
      ++probes;
      if (found) ++matches;
      else if (firstMiss.empty())
        firstMiss = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + e2e::ToString(want) + " windowed, " +
                    e2e::ToString(full.At(fx, fy)) + " fullscreen";
    }
  }
  return probes ? static_cast<double>(matches) / probes : 0;
}

// Switches `scene` to fullscreen and back on `display` (720×1280), checking that the window grows
// to the whole screen showing what it showed in the window (the map's backdrop, its clouds and the
// ringed planet being one full-screen texture; Level-1's scrolling backdrop), not cut along
// triangle edges or missing, and that leaving fullscreen gives the window back its size.
void CheckFullscreenRoundTrip(const VirtualDisplay& display, const std::string& scene) {
  TempDir dir;
  const fs::path script = dir.Write(scene + ".json", R"([{"wait": 1.5}, {"screenshot": "window.png"},
    {"fullscreen": true}, {"wait": 0.5}, {"screenshot": "full.png"},
    {"fullscreen": false}, {"wait": 0.5}, {"screenshot": "back.png"}, {"quit": 0}])");
  ProgramResult r = e2e::RunIn(dir.Path(), WindowEnv(display, dir),
                               "--scene " + scene + " --script '" + script.string() + "' --data-dir " + dir.Quoted());
  ASSERT_EQ(r.exitCode, 0) << scene << "\n" << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  PngImage window, full, back;
  std::string error;
  ASSERT_TRUE(window.Load(dir.Path() / "window.png", error)) << error;
  ASSERT_TRUE(full.Load(dir.Path() / "full.png", error)) << error;
  ASSERT_TRUE(back.Load(dir.Path() / "back.png", error)) << error;
  EXPECT_EQ(window.Width(), 540);
  EXPECT_EQ(window.Height(), 960);
  EXPECT_EQ(full.Width(), 720) << scene << ": fullscreen covers the screen";
  EXPECT_EQ(full.Height(), 1280);
  EXPECT_EQ(back.Width(), 540) << scene << ": leaving fullscreen gives the window its size back";
  EXPECT_EQ(back.Height(), 960);
  std::string miss;
  if (scene == "Map") {
    // The map does not move: every part of it must be there.
    EXPECT_GT(MatchingProbes(window, full, miss), 0.995) << scene << ": first miss " << miss;
    miss.clear();
    if (back.Width() == window.Width()) {
      EXPECT_GT(MatchingProbes(window, back, miss), 0.995) << scene << ": first miss " << miss;
    }
  } else {
    // A level scrolls and shoots between the shots: most of the frame still shows the same colours.
    EXPECT_GT(MatchingProbes(window, full, miss), 0.85) << scene << ": first miss " << miss;
  }
}

}  // namespace

// F11 (here the script's fullscreen step, which takes the same path) under a window manager that
// implements the fullscreen state, as desktops do.
TEST(WindowTest, FullscreenUnderAWindowManagerShowsWhatTheWindowShows) {
  REQUIRE_DISPLAY(display, "720x1280x24");
  e2e::TestWindowManager manager(display.Display());
  ASSERT_TRUE(manager.Running()) << "the test window manager could not take the display";
  for (const std::string scene : {"Map", "Level-1"}) CheckFullscreenRoundTrip(display, scene);
}

// The same on an X display with no window manager, where nobody answers SDL's fullscreen request.
TEST(WindowTest, FullscreenWithoutAWindowManagerTurnsOnAndOff) {
  REQUIRE_DISPLAY(display, "720x1280x24");
  for (const std::string scene : {"Map", "Level-1"}) CheckFullscreenRoundTrip(display, scene);
}
