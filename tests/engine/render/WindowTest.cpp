// The window under SDL's dummy video driver (no display needed): renderer choice, window events,
// fullscreen keys, and the message when no display exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Sets environment variables for one test and restores them after.
class ScopedEnv {
public:
  // Remembers the variable's present state and then changes it; a null value unsets the variable
  // for the rest of the test.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before setenv runs, since getenv's pointer may go
    // stale once the environment changes. The flag tells an unset variable from one set to an
    // empty value.
    saved_.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // Undone newest first, so a name set twice ends at its oldest saved value. With
    // SDL_VIDEODRIVER set to dummy and then x11, the first step restores dummy and the second
    // restores what was there before the test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) setenv(it->name.c_str(), it->value.c_str(), 1);
      else unsetenv(it->name.c_str());
    }
  }

private:
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> saved_;
};

class WindowTest : public ::testing::Test {
protected:
  // The driver must be chosen before a test opens its window, because SDL reads the variable when
  // its video part starts.
  WindowTest() {
    env.Set("SDL_VIDEODRIVER", "dummy");
    Log::SetConsoleEnabled(false);
  }
  ~WindowTest() override { Log::SetConsoleEnabled(true); }

  // Returns null after recording a failure, as a function with a result cannot use ASSERT; callers
  // therefore check the pointer with ASSERT_TRUE before using it.
  std::unique_ptr<Window> Open(const char* renderer = "auto") {
    WindowOptions o;
    o.renderer = renderer;
    std::string error;
    auto w = Window::Open(o, error);
    EXPECT_TRUE(w) << error;
    return w;
  }
  // Builds the event with the real SDL id of the window, because HandleEvent turns down window
  // events that carry another id.
  SDL_Event WindowEvent(Window& w, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.Handle());
    e.window.event = static_cast<Uint8>(id);
    return e;
  }
  SDL_Event Key(SDL_Keycode k, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }

  // As a fixture member it outlives the locals of the test body, so windows are closed before the
  // environment is put back.
  ScopedEnv env;
};

TEST_F(WindowTest, AutoFallsBackToTheSoftwareRendererAtTheLogicalSize) {
  // A size that differs from 540 by 960, so the Screen checks below can pass only if opening the
  // window changed it.
  Screen::SetSize(100, 100);
  auto w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->RendererName(), "software");
  EXPECT_FALSE(w->RendererReason().empty());
  EXPECT_EQ(w->Backend().LogicalSize().width, 540);
  EXPECT_EQ(w->Backend().LogicalSize().height, 960);
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS), "0");
  EXPECT_TRUE(w->ShouldDraw());
}

TEST_F(WindowTest, LibGlAlwaysSoftwareSkipsTheGlProbe) {
  env.Set("LIBGL_ALWAYS_SOFTWARE", "1");
  auto w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->RendererName(), "software");
  EXPECT_NE(w->RendererReason().find("LIBGL_ALWAYS_SOFTWARE"), std::string::npos);
}

TEST_F(WindowTest, ForcedRendererThatCannotStartIsAClearError) {
  WindowOptions o;
  std::string error;
  o.renderer = "vulkan";
  EXPECT_FALSE(Window::Open(o, error));
  EXPECT_EQ(error, "unknown renderer \"vulkan\" (use auto, software, opengl or opengles2)");
  o.renderer = "opengl";  // the dummy driver has no OpenGL
  EXPECT_FALSE(Window::Open(o, error));
  EXPECT_NE(error.find("opengl"), std::string::npos) << error;
}

TEST_F(WindowTest, FocusEventsReachTheScreenAndItsEvent) {
  auto w = Open();
  ASSERT_TRUE(w);
  // Focus is static state shared by the tests in this process; starting from true makes the first
  // lost event a real change.
  Screen::SetFocus(true);
  std::vector<bool> changes;
  Subscription sub = Screen::OnFocusChanged().Subscribe([&](bool f) { changes.push_back(f); });
  EXPECT_TRUE(w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_FALSE(Screen::HasFocus());
  // The second loss is still handled, but focus is already false, so it adds nothing to the list:
  // lost, lost, gained gives false, true.
  EXPECT_TRUE(w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_TRUE(w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(Screen::HasFocus());
  EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "raised on changes only";
}

// Each event moves the window between drawing and not drawing. Minimising must also suspend the
// backend, and restoring must resume it.
TEST_F(WindowTest, MinimisedOrHiddenWindowStopsDrawing) {
  auto w = Open();
  ASSERT_TRUE(w);
  w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(w->ShouldDraw());
  EXPECT_TRUE(w->Backend().Suspended());
  w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_FALSE(w->ShouldDraw()) << "a resize does not wake a minimised window";
  w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(w->ShouldDraw());
  EXPECT_FALSE(w->Backend().Suspended());
  w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_HIDDEN));
  EXPECT_FALSE(w->ShouldDraw());
  w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_SHOWN));
  EXPECT_TRUE(w->ShouldDraw());
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenOtherKeysPassThrough) {
  auto w = Open();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Fullscreen());
  EXPECT_TRUE(w->HandleEvent(Key(SDLK_F11)));
  EXPECT_TRUE(w->Fullscreen());
  // The repeated key press is consumed (true) without toggling; otherwise holding F11 down would
  // flip the window back and forth.
  EXPECT_TRUE(w->HandleEvent(Key(SDLK_F11, KMOD_NONE, true)));
  EXPECT_TRUE(w->Fullscreen()) << "key repeat does not toggle again";
  EXPECT_TRUE(w->HandleEvent(Key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_FALSE(w->Fullscreen());
  // Return without Alt stays unhandled, so it remains available to the game.
  EXPECT_FALSE(w->HandleEvent(Key(SDLK_RETURN)));
  EXPECT_FALSE(w->HandleEvent(Key(SDLK_LEFT)));
  SDL_Event other{};
  other.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_FALSE(w->HandleEvent(other));
  SDL_Event foreign = WindowEvent(*w, SDL_WINDOWEVENT_MINIMIZED);
  // The shifted id no longer matches this window, so the minimise event must be turned down and
  // drawing must go on.
  foreign.window.windowID += 100;
  EXPECT_FALSE(w->HandleEvent(foreign)) << "another window's events are not ours";
  EXPECT_TRUE(w->ShouldDraw());
}

TEST_F(WindowTest, StartsFullscreenWhenAsked) {
  WindowOptions o;
  o.fullscreen = true;
  std::string error;
  auto w = Window::Open(o, error);
  ASSERT_TRUE(w) << error;
  EXPECT_TRUE(w->Fullscreen());
  EXPECT_NE(SDL_GetWindowFlags(w->Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(WindowTest, NoDisplayIsOneLineThatSuggestsHeadlessOrXvfb) {
  // Replaces the fixture's dummy driver with X11 and points it at a display number where no server
  // is expected, so opening fails even on a desktop machine.
  env.Set("SDL_VIDEODRIVER", "x11");
  env.Set("DISPLAY", ":9999");
  WindowOptions o;
  std::string error;
  EXPECT_FALSE(Window::Open(o, error));
  // A result of 0 from rfind with start position 0 means the message begins with this text.
  EXPECT_EQ(error.rfind("Cannot open a window: no display is available (", 0), 0u) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos);
  EXPECT_NE(error.find("xvfb-run"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
