#pragma once
// An Xvfb server on a display number it picks itself (-displayfd), stopped with the object; the
// windowed end-to-end tests run the game on it.
#include <string>
#include <sys/types.h>

namespace e2e {

class VirtualDisplay {
public:
  // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH of its one screen.
  explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& Display() const { return display_; }  // ":N", or empty when it did not come up

  // True when a program of that name is on PATH.
  static bool HaveTool(const std::string& name);

private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace e2e
