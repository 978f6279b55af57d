#include "engine/render/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <SDL_syswm.h>
#include <dlfcn.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool EnvSaysSoftwareGL() {
  const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return v && *v && std::string(v) != "0" && Lower(v) != "false";
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
  const std::string r = Lower(glRenderer);
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render"})
    if (r.find(s) != std::string::npos) return true;
  return false;
}

int DriverIndex(std::string_view name) {
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
  }
  return -1;
}

std::string DriverList() {
  std::string out;
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name) out += (out.empty() ? "" : ", ") + std::string(info.name);
  }
  return out.empty() ? "none" : out;
}

// The GL_RENDERER string of the current context (the one a GL-based SDL renderer just made).
std::string CurrentGlRenderer() {
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!fn || !SDL_GL_GetCurrentContext()) return {};
  const unsigned char* s = fn(0x1F01);  // GL_RENDERER
  return s ? reinterpret_cast<const char*>(s) : std::string();
}

// Whether the X server can render GL on a GPU: Mesa's GPU drivers need DRI3 or DRI2 (DRI1 on very
// old servers), NVIDIA's its NV-GLX; a server with none of them (Xvfb, Xvnc, most remote displays)
// only offers a software rasteriser. Asked through the libX11 SDL has loaded, on a connection of
// our own, so no GL library is loaded to find out: loading llvmpipe just to reject it would keep
// ~70 MB resident for the rest of the run. 1 yes, 0 no, -1 cannot tell (not X11).
int X11GpuRendering() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return -1;
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return -1;
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  using QueryFn = int (*)(void*, const char*, int*, int*, int*);
  auto open = reinterpret_cast<OpenFn>(dlsym(lib, "XOpenDisplay"));
  auto close = reinterpret_cast<CloseFn>(dlsym(lib, "XCloseDisplay"));
  auto query = reinterpret_cast<QueryFn>(dlsym(lib, "XQueryExtension"));
  int result = -1;
  if (open && close && query) {
    if (void* display = open(nullptr)) {
      result = 0;
      int opcode = 0, event = 0, error = 0;
      for (const char* ext : {"DRI3", "DRI2", "XFree86-DRI", "NV-GLX"})
        if (query(display, ext, &opcode, &event, &error)) result = 1;
      close(display);
    }
  }
  dlclose(lib);
  return result;
}

// Whether a window manager runs on the X display of `window`: 1 yes, 0 no, -1 cannot tell (not
// X11). An EWMH manager names its check window on the root (_NET_SUPPORTING_WM_CHECK). Asked
// through the libX11 SDL has loaded, on SDL's own connection.
int X11WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return -1;
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return -1;
  using AtomFn = unsigned long (*)(void*, const char*, int);
  using RootFn = unsigned long (*)(void*);
  using PropFn = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long, unsigned long*, int*,
                         unsigned long*, unsigned long*, unsigned char**);
  using FreeFn = int (*)(void*);
  auto atom = reinterpret_cast<AtomFn>(dlsym(lib, "XInternAtom"));
  auto root = reinterpret_cast<RootFn>(dlsym(lib, "XDefaultRootWindow"));
  auto prop = reinterpret_cast<PropFn>(dlsym(lib, "XGetWindowProperty"));
  auto xfree = reinterpret_cast<FreeFn>(dlsym(lib, "XFree"));
  int result = -1;
  if (atom && root && prop && xfree) {
    void* display = info.info.x11.display;
    result = 0;
    const unsigned long check = atom(display, "_NET_SUPPORTING_WM_CHECK", 1);
    if (check != 0) {
      unsigned long type = 0, count = 0, after = 0;
      int format = 0;
      unsigned char* data = nullptr;
      constexpr unsigned long kXaWindow = 33;
      if (prop(display, root(display), check, 0, 1, 0, kXaWindow, &type, &format, &count, &after, &data) == 0 && data) {
        result = count > 0 ? 1 : 0;
        xfree(data);
      }
    }
  }
  dlclose(lib);
  return result;
}

}  // namespace

bool Window::IsInvisibleVideoDriver(const char* driver) {
  if (!driver) return false;
  const std::string d = Lower(driver);
  return d == "offscreen" || d == "dummy" || d == "evdev";
}

bool Window::IsRendererName(std::string_view name) {
  return name == "auto" || name == "software" || name == "opengl" || name == "opengles2";
}

std::string Window::NoDisplayMessage(const std::string& sdlError) {
  return "Cannot open a window: no display is available (" + sdlError +
         "). Run with --headless, set DISPLAY to your display, or run under a virtual display: xvfb-run -a nebula-ferry";
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
  if (!IsRendererName(o.renderer)) {
    error = "unknown renderer \"" + o.renderer + "\" (use auto, software, opengl or opengles2)";
    return nullptr;
  }
  if (o.logicalWidth <= 0 || o.logicalHeight <= 0 || o.width <= 0 || o.height <= 0) {
    error = "window and logical sizes must be positive";
    return nullptr;
  }
  // Hints read when the window or its framebuffer is created, so they go first. The framebuffer hint
  // only affects the software renderer's presentation; GL renderers never use that framebuffer.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (o.renderer == "software" || o.renderer == "auto") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = NoDisplayMessage(SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->videoStarted_ = true;
  // With no display SDL quietly settles on a video driver that shows nothing, and the game would run
  // unseen until killed. Those drivers are fine when the user asked for one by name.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver()) && (!chosen || !*chosen)) {
    error = NoDisplayMessage(std::string("SDL fell back to its invisible \"") + SDL_GetCurrentVideoDriver() +
                             "\" video driver");
    return nullptr;
  }

  // Keep the initial window inside the desktop, at the requested shape.
  int width = o.width, height = o.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
    float fit = std::min({1.0f, usable.w * 0.95f / width, usable.h * 0.95f / height});
    width = std::max(1, static_cast<int>(width * fit));
    height = std::max(1, static_cast<int>(height * fit));
  }
  // Fullscreen comes after the window exists (SetFullscreen below), where the window manager can be asked about.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  auto createWindow = [&]() {
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) error = NoDisplayMessage(std::string("cannot create the window: ") + SDL_GetError());
    return w->window_ != nullptr;
  };
  if (!createWindow()) return nullptr;

  SDL_Renderer* renderer = nullptr;
  std::string reason;
  if (o.renderer != "auto") {
    int index = DriverIndex(o.renderer);
    if (index < 0) {
      error = "renderer \"" + o.renderer + "\" is not available here (available: " + DriverList() + ")";
      return nullptr;
    }
    renderer = SDL_CreateRenderer(w->window_, index, o.renderer == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      error = "cannot create the " + o.renderer + " renderer: " + SDL_GetError();
      return nullptr;
    }
    reason = "asked for with --renderer";
  } else if (EnvSaysSoftwareGL()) {
    reason = "LIBGL_ALWAYS_SOFTWARE is set, so OpenGL would be a software rasteriser";
  } else if (X11GpuRendering() == 0) {
    reason = "the X server has no GPU rendering (no DRI or NV-GLX), so OpenGL would be a software rasteriser";
  } else {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n && !renderer; ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name || std::string_view(info.name) == "software") continue;
      SDL_Renderer* candidate = SDL_CreateRenderer(w->window_, i, SDL_RENDERER_ACCELERATED);
      if (!candidate) continue;
      const std::string gl = CurrentGlRenderer();
      if (IsSoftwareRasteriser(gl)) {
        // The other GL drivers sit on the same GL library: no need to load them too.
        reason = std::string(info.name) + " runs on " + gl + ", a software rasteriser";
        SDL_DestroyRenderer(candidate);
        break;
      }
      renderer = candidate;
      reason = gl.empty() ? "accelerated" : "accelerated: " + gl;
    }
    if (!renderer && reason.empty()) reason = "no accelerated renderer is available";
    if (!renderer) {
      // A clean window for the software renderer (a GL probe may have changed the old one's flags).
      SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
      if (!createWindow()) return nullptr;
    }
  }
  if (!renderer) {
    renderer = SDL_CreateRenderer(w->window_, DriverIndex("software"), SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      error = std::string("cannot create the software renderer: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_RenderSetLogicalSize(renderer, o.logicalWidth, o.logicalHeight);
  w->backend_ = std::make_unique<SdlRenderBackend>(renderer);
  w->rendererName_ = w->backend_->Name();
  w->rendererReason_ = reason;
  Screen::SetSize(o.logicalWidth, o.logicalHeight);
  Log::Info("Renderer: {} ({})", w->rendererName_, w->rendererReason_);
  if (o.fullscreen) w->SetFullscreen(true);
  return w;
}

Window::~Window() {
  backend_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetVisible(bool visible) {
  visible_ = visible;
  if (backend_) backend_->SetSuspended(!visible);
}

bool Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return true;
  // SDL's desktop fullscreen on X11 asks the window manager to cover the screen and meanwhile
  // reports the screen's size as the window's. With no manager nobody moves the window: the frame
  // is drawn for the screen but shown cut to the old window, and leaving keeps the screen size for
  // good. There the window itself is moved over the display and put back afterwards.
  if (X11WindowManagerRuns(window_) == 0) {
    if (on) {
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
        Log::Warning("Cannot enter fullscreen: {}", SDL_GetError());
        return false;
      }
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
    return true;
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
    return false;
  }
  fullscreen_ = on;
  return true;
}

bool Window::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.windowID != SDL_GetWindowID(window_)) return false;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: Screen::SetFocus(true); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: Screen::SetFocus(false); break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: SetVisible(false); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED: SetVisible(true); break;
      default: break;  // resizes need nothing: SDL letterboxes the logical size itself
    }
    return true;
  }
  if (e.type == SDL_KEYDOWN) {
    const SDL_Keycode k = e.key.keysym.sym;
    const bool toggle = k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
    if (!toggle) return false;
    if (!e.key.repeat) ToggleFullscreen();
    return true;
  }
  return false;
}

}  // namespace engine
