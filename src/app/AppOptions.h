#pragma once
// Everything the command line can set for a run of the game.
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  bool audio = false;           // --audio: a headless run keeps SDL's audio device, paced to the wall clock
  double fixedDt = 1.0 / 60.0;  // s per frame in headless runs
  bool fixedDtGiven = false;    // --fixed-dt given: windowed runs take game time in fixed steps too
  std::optional<std::string> dataDir;
  uint32_t seed = 1;
  bool seedGiven = false;
  long long frames = -1;  // stop after this many frames; -1 = no limit
  std::string scene;      // start here instead of the first scene
  std::string wave;       // --wave: the level (--scene) starts at this wave, by name or number
  std::string script;     // play script to run
  std::string logLevel = "info";
  bool fullscreen = false;
  std::string renderer = "auto";
  std::string screenshotDir;  // write PNGs of the window here
  int screenshotEvery = 0;    // every N frames (with screenshotDir)
  bool touch = false;         // steer with the touch controller (the mouse acts as the finger)
  std::string assetsDir;      // override of the assets folder
  std::string cloudUrl;       // --cloud: the remote backend's address; empty = embedded
  int cloudTimeoutMs = 5000;  // deadline of each cloud call on the real-time clock
  std::string cloudFail;      // --cloud-fail: operations that fail on purpose
  int cloudLatencyMs = 0;     // --cloud-latency: added to every cloud call
};

}  // namespace app
