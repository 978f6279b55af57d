#pragma once
// Runs a play script against the running game, one step per frame (see engine/platform/Script.h).
// It feeds the same input paths a player uses; the program supplies the pieces that need the
// interface or a window (clicking an element, world-to-screen conversion, screenshots).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Script.h"

namespace engine {
class Runtime;
class Input;
}  // namespace engine

namespace app {

class ScriptRunner {
public:
  enum class WaveState { NoLevel, Unknown, Pending, Started, Skipped };

  struct Hooks {
    // Presses the interface element at `path`; returns an error text when it cannot.
    std::function<std::string(const std::string& path)> click;
    // World units to screen pixels (top-left origin); empty when no camera exists.
    std::function<std::optional<engine::Vec2>(engine::Vec2 world)> worldToScreen;
    // Writes a PNG of the window; returns an error text, or empty on success.
    std::function<std::string(const std::string& path)> screenshot;
    // Switches the window to fullscreen or back, as F11 does; returns an error text, or empty.
    std::function<std::string(bool on)> fullscreen;
    // The state of a wave of the loaded level; `waves` receives the level's wave names.
    std::function<WaveState(const std::string& wave, std::string& waves)> wave;
  };

  ScriptRunner(engine::Script script, engine::Runtime& runtime, engine::Input& input, Hooks hooks);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Called before every frame. Runs at most one instantaneous step, or checks the waiting one.
  void BeforeFrame();
  bool Finished() const { return index_ >= script_.steps.size() || exitCode_.has_value(); }
  // Set once the script quits or a step fails.
  std::optional<int> ExitCode() const { return exitCode_; }

private:
  void Fail(const std::string& why);
  bool RunStep(const engine::ScriptStep& s);  // true when the step is complete
  engine::Vec2 ToScreen(const engine::ScriptStep& s, bool& ok);

  engine::Script script_;
  engine::Runtime& runtime_;
  engine::Input& input_;
  Hooks hooks_;
  size_t index_ = 0;
  size_t skipTo_ = 0;  // set by a wait_wave whose wave a bookmark skipped: the next wait_wave
  bool stepStarted_ = false;
  double stepStartGame_ = 0, stepStartReal_ = 0;
  int64_t stepStartFrame_ = 0;
  std::optional<int> exitCode_;
  int logListener_ = 0;
  std::vector<std::string> recentLines_;  // since the last wait_log completed
};

}  // namespace app
