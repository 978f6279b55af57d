#pragma once
// The game window and its renderer. Opens a resizable window (540×960 by default, shrunk to fit the
// display at 9:16) whose renderer draws at a fixed logical size, letterboxed by SDL; engine::Screen
// is kept at that logical size (SDL converts mouse positions to it), its focus at the window's.
//
// Choosing the renderer ("auto"): the first accelerated SDL driver whose OpenGL is a real GPU.
// When the only GL is a software rasteriser, SDL's own software renderer is cheaper, and it is used
// with SDL_HINT_FRAMEBUFFER_ACCELERATION=0 (set before the window exists) so it presents straight to
// the window instead of through a GL texture: about half the CPU and a tenth of the memory. A
// software GL is recognised without loading GL where possible (LIBGL_ALWAYS_SOFTWARE set, or an X
// server with no DRI / NV-GLX extension, as Xvfb), else by creating the GL renderer and reading its
// GL_RENDERER string (llvmpipe, softpipe, swrast…). "software", "opengl" and "opengles2" force a
// driver.
//
// Lifecycle: Open initialises SDL video (and quits it on destruction); the backend lives inside the
// window, so destroy everything holding textures of it (RenderSystem, UI) first. Fullscreen is
// desktop fullscreen and does not minimise when focus is lost; on an X display with no window
// manager (which SDL's fullscreen relies on) the window is moved over the display instead. While minimised or hidden the backend
// is suspended and ShouldDraw is false: the loop should wait for events instead of drawing.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SdlRenderBackend.h"

namespace engine {

struct WindowOptions {
  std::string title = "Nebula Ferry";
  int logicalWidth = 540;   // pixels the game draws in
  int logicalHeight = 960;
  int width = 540;          // initial window size, screen pixels
  int height = 960;
  bool fullscreen = false;
  std::string renderer = "auto";  // auto | software | opengl | opengles2
};

class Window {
public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window, or returns null with a one-line `error` (for no display, including SDL falling
  // back to an invisible driver nobody chose: what happened, and to run with --headless, set DISPLAY
  // or use xvfb-run), which the program prints before exiting with 1.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  static bool IsRendererName(std::string_view name);

  SdlRenderBackend& Backend() { return *backend_; }
  SDL_Window* Handle() const { return window_; }
  // The SDL driver drawing ("software", "opengl", …) and why it was chosen.
  const std::string& RendererName() const { return rendererName_; }
  const std::string& RendererReason() const { return rendererReason_; }

  // False while the window is minimised or hidden.
  bool ShouldDraw() const { return visible_; }

  // Window events (resize, focus, minimise/restore) and the fullscreen keys (F11, Alt+Enter).
  // Returns true when the event was the window's; input events are left to the input layer.
  bool HandleEvent(const SDL_Event& event);

  bool Fullscreen() const { return fullscreen_; }
  bool SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

  // The one-line message for a video system that cannot start (exposed for tests).
  static std::string NoDisplayMessage(const std::string& sdlError);
  // SDL's video drivers that open no visible window ("offscreen", "dummy"); Open refuses them
  // unless SDL_VIDEODRIVER names one.
  static bool IsInvisibleVideoDriver(const char* driver);

private:
  Window() = default;
  void SetVisible(bool visible);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  std::string rendererName_;
  std::string rendererReason_;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before fullscreen without a window manager
  bool visible_ = true;
  bool videoStarted_ = false;
};

}  // namespace engine
