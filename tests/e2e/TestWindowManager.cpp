/*
 * Runs a small X11 window manager in a forked child. The child claims the root window, publishes
 * its EWMH properties, writes one byte to a pipe and then handles X events until it is killed. The
 * parent waits up to ten seconds for that byte and keeps the child's pid only if it arrives. The
 * destructor uses that pid to stop and reap the child.
 */
#include "TestWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace e2e {

namespace {

// Xlib error handlers take no user pointer, so the result reaches Manage through this variable.
bool otherManager = false;
int OnStartError(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) otherManager = true;
  return 0;
}
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Geometry {
  int x = 0, y = 0;
  unsigned w = 0, h = 0;
};

// The manager's loop; `ready` gets one byte once it holds the display (or is closed on failure).
[[noreturn]] void Manage(const std::string& name, int ready) {
  Display* d = XOpenDisplay(name.c_str());
  // Uses _exit because this is a forked copy of the test process, whose exit handlers and buffered
  // output must not run a second time here.
  if (!d) _exit(1);
  const Window root = DefaultRootWindow(d);
  XSetErrorHandler(OnStartError);
  // X lets only one client select SubstructureRedirectMask on the root window; a second one gets
  // BadAccess.
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
  // Errors arrive asynchronously, so without this round trip the flag would be read before the
  // server had answered.
  XSync(d, False);
  if (otherManager) _exit(1);
  // A window can vanish while requests about it are under way, and Xlib's default handler would
  // end the process on such an error.
  XSetErrorHandler(IgnoreErrors);

  Atom supportingCheck = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
  Atom wmName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  Window check = XCreateSimpleWindow(d, root, -1, -1, 1, 1, 0, 0, 0);
  XChangeProperty(d, root, supportingCheck, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check), 1);
  // EWMH wants the check window to point to itself as well, so clients can tell a running manager
  // from a property left behind.
  XChangeProperty(d, check, supportingCheck, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check), 1);
  XChangeProperty(d, check, wmName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>("test-wm"), 7);
  Atom list[] = {state, fullscreen, active};
  XChangeProperty(d, root, supported, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(list), 3);
  // The properties must be on the server before the ready byte lets the parent start a client.
  XSync(d, False);
  const char one = 1;
  if (write(ready, &one, 1) != 1) _exit(1);
  close(ready);

  const int screenW = DisplayWidth(d, DefaultScreen(d)), screenH = DisplayHeight(d, DefaultScreen(d));
  std::map<Window, Geometry> restore;  // windows in fullscreen, and where they were before
  auto setFullscreen = [&](Window w, bool on) {
    // Being in the map is what marks a window as fullscreen. Ignoring a repeated request keeps the
    // saved geometry from being replaced by the screen's size.
    if (on == restore.contains(w)) return;
    if (on) {
      Geometry g;
      Window r;
      unsigned border, depth;
      XGetGeometry(d, w, &r, &g.x, &g.y, &g.w, &g.h, &border, &depth);
      restore[w] = g;
      XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&fullscreen), 1);
      XMoveResizeWindow(d, w, 0, 0, static_cast<unsigned>(screenW), static_cast<unsigned>(screenH));
    } else {
      Geometry g = restore[w];
      restore.erase(w);
      XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
      XMoveResizeWindow(d, w, g.x, g.y, g.w, g.h);
    }
  };
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    switch (e.type) {
      case MapRequest: {
        const Window w = e.xmaprequest.window;
        // A window mapped with the fullscreen state already set starts over the whole screen.
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        bool wantsFullscreen = false;
        if (XGetWindowProperty(d, w, state, 0, 16, False, XA_ATOM, &type, &format, &count, &after, &data) == Success && data) {
          for (unsigned long i = 0; i < count; ++i) wantsFullscreen |= reinterpret_cast<Atom*>(data)[i] == fullscreen;
          XFree(data);
        }
        XMapWindow(d, w);
        if (wantsFullscreen) setFullscreen(w, true);
        XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
        XChangeProperty(d, root, active, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&w), 1);
        break;
      }
      case ConfigureRequest: {
        const XConfigureRequestEvent& c = e.xconfigurerequest;
        if (restore.contains(c.window)) break;  // a fullscreen window keeps the screen
        XWindowChanges ch{c.x, c.y, c.width, c.height, c.border_width, c.above, c.detail};
        XConfigureWindow(d, c.window, static_cast<unsigned>(c.value_mask), &ch);
        break;
      }
      case ClientMessage:
        if (e.xclient.message_type == state && e.xclient.format == 32) {
          const long action = e.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
          const Window w = e.xclient.window;
          // One message may change two states at once, so fullscreen can be in either slot.
          if (static_cast<Atom>(e.xclient.data.l[1]) == fullscreen || static_cast<Atom>(e.xclient.data.l[2]) == fullscreen)
            setFullscreen(w, action == 2 ? !restore.contains(w) : action == 1);
        }
        break;
      // The server may reuse a window id, and a stale entry would make the new window count as
      // fullscreen.
      case DestroyNotify: restore.erase(e.xdestroywindow.window); break;
      default: break;
    }
    XFlush(d);
  }
}

}  // namespace

TestWindowManager::TestWindowManager(const std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    Manage(display, fds[1]);
  }
  // With the parent's copy closed, a child that exits early closes the pipe, so poll wakes at once
  // and read returns 0 instead of waiting out the timeout.
  close(fds[1]);
  char c = 0;
  pollfd p{fds[0], POLLIN, 0};
  const bool ok = pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1;
  close(fds[0]);
  // After a timeout the child may still be alive, so it is stopped and reaped; the -1 then makes
  // Running() false and leaves the destructor nothing to do.
  if (!ok && pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

TestWindowManager::~TestWindowManager() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace e2e
