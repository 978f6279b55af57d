#pragma once
// The smallest window manager the fullscreen tests need, run on a virtual display in a child
// process of its own: it maps windows where they ask, honours their configure requests, and
// implements the EWMH fullscreen state (_NET_WM_STATE_FULLSCREEN) the way desktop window managers
// do — the window is moved over the whole screen, and put back where it was when the state is
// removed. It advertises itself (_NET_SUPPORTING_WM_CHECK), so SDL takes the window-manager path.
// Stopped with the object.
#include <string>
#include <sys/types.h>

namespace e2e {

class TestWindowManager {
public:
  explicit TestWindowManager(const std::string& display);
  ~TestWindowManager();
  TestWindowManager(const TestWindowManager&) = delete;
  TestWindowManager& operator=(const TestWindowManager&) = delete;
  // False when it could not take the display (another manager runs, or no display).
  bool Running() const { return pid_ > 0; }

private:
  pid_t pid_ = -1;
};

}  // namespace e2e
