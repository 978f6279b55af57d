/*
 * Steps through a play script: BeforeFrame hands the current step to RunStep and moves on once it
 * reports completion. Steps act through the engine's input object or the hooks, and wait steps
 * poll the runtime, the level or the log lines gathered by a listener. A failure or a quit stores
 * an exit code, and from then on no further step runs.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"

namespace app {

using engine::ScriptStep;
using V = ScriptStep::Verb;

ScriptRunner::ScriptRunner(engine::Script script, engine::Runtime& runtime, engine::Input& input, Hooks hooks)
    : script_(std::move(script)), runtime_(runtime), input_(input), hooks_(std::move(hooks)) {
  logListener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
    // Past 4096 lines the older half goes in one erase: 4097 lines become 2049 before the new one
    // is added. A script without wait_log steps would otherwise keep every line of a long run.
    if (recentLines_.size() > 4096) recentLines_.erase(recentLines_.begin(), recentLines_.begin() + 2048);
    recentLines_.emplace_back(text);
  });
}

// The listener captured this, so it must be gone before the members it writes to.
ScriptRunner::~ScriptRunner() { engine::Log::RemoveListener(logListener_); }

// Leaves index_ on the failed step; the exit code alone ends the script.
void ScriptRunner::Fail(const std::string& why) {
  const ScriptStep& s = script_.steps[index_];
  engine::Log::Error("Script step {} ({}) failed: {}", index_, engine::Script::VerbName(s.verb), why);
  exitCode_ = 1;
}

engine::Vec2 ScriptRunner::ToScreen(const ScriptStep& s, bool& ok) {
  ok = true;
  if (!s.world) return s.point;
  // A missing hook and a missing camera look the same to the caller: ok is false.
  auto p = hooks_.worldToScreen ? hooks_.worldToScreen(s.point) : std::nullopt;
  if (!p) {
    ok = false;
    return {};
  }
  return *p;
}

bool ScriptRunner::RunStep(const ScriptStep& s) {
  const engine::Time& t = runtime_.GetTime();
  if (!stepStarted_) {
    stepStarted_ = true;
    stepStartGame_ = t.GameTimePrecise();
    stepStartReal_ = t.UnscaledTime();
    stepStartFrame_ = t.FrameCount();
  }
  // Timeouts count unscaled time, so a paused game cannot hang a script forever.
  double waitedReal = t.UnscaledTime() - stepStartReal_;
  switch (s.verb) {
    case V::Wait:
      // The tolerance absorbs rounding in summed frame times, so sixty frames of 1/60 s satisfy a
      // one-second wait.
      return t.GameTimePrecise() - stepStartGame_ >= s.seconds - 1e-9;
    case V::Frames:
      // First checked at frame 10, a count of 3 completes at frame 13; a count of 0 completes at
      // once.
      return t.FrameCount() - stepStartFrame_ >= s.count;
    case V::KeyDown:
      input_.KeyDown(s.key);
      return true;
    case V::KeyUp:
      input_.KeyUp(s.key);
      return true;
    case V::PointerDown:
    case V::PointerMove:
    case V::PointerUp: {
      bool ok;
      engine::Vec2 p = ToScreen(s, ok);
      if (!ok) {
        Fail("no camera to convert world units to the screen");
        return false;
      }
      if (s.verb == V::PointerDown)
        input_.PointerDown(0, p);
      else if (s.verb == V::PointerMove)
        input_.PointerMove(0, p);
      else
        input_.PointerUp(0, p);
      return true;
    }
    case V::Click: {
      std::string err = hooks_.click ? hooks_.click(s.text) : "the interface is not available";
      if (!err.empty()) Fail(err);
      return true;
    }
    case V::WaitScene:
      // Tested before the timeout, so a scene that arrives in the last frame still counts.
      if (runtime_.Scenes().IsLoaded(s.text)) return true;
      if (waitedReal > s.timeout)
        Fail(fmt::format("scene \"{}\" was not loaded within {} s", s.text, s.timeout));
      return false;
    case V::WaitLog:
      for (const std::string& l : recentLines_) {
        if (l.find(s.text) != std::string::npos) {
          // Forgets every line so far, so the next wait_log needs a new line and cannot match this
          // one again.
          recentLines_.clear();
          return true;
        }
      }
      if (waitedReal > s.timeout)
        Fail(fmt::format("no log line containing \"{}\" within {} s", s.text, s.timeout));
      return false;
    case V::Screenshot: {
      if (engine::Application::Headless() || !hooks_.screenshot) {
        engine::Log::Warning("Script step {} (screenshot) skipped: screenshots need a window", index_);
        return true;
      }
      std::string err = hooks_.screenshot(s.text);
      if (!err.empty()) Fail(err);
      return true;
    }
    case V::Fullscreen: {
      if (engine::Application::Headless() || !hooks_.fullscreen) {
        engine::Log::Warning("Script step {} (fullscreen) skipped: there is no window", index_);
        return true;
      }
      std::string err = hooks_.fullscreen(s.count != 0);
      if (!err.empty()) Fail(err);
      return true;
    }
    case V::WaitWave: {
      std::string waves;
      // Without the hook this counts as NoLevel, which waits and then fails on the timeout.
      const WaveState state = hooks_.wave ? hooks_.wave(s.text, waves) : WaveState::NoLevel;
      if (state == WaveState::Started) return true;
      if (state == WaveState::Skipped) {
        // The steps that belong to a wave the bookmark left out go with it, up to the next wave.
        skipTo_ = index_ + 1;
        while (skipTo_ < script_.steps.size() && script_.steps[skipTo_].verb != V::WaitWave) skipTo_++;
        engine::Log::Info(
            "Script step {} (wait_wave): wave \"{}\" was skipped by --wave; its steps {} to {} are skipped "
            "too",
            index_, s.text, index_ + 1, skipTo_ - 1);
        return true;
      }
      // Waiting cannot help when the level does not have the wave, so this fails at once.
      if (state == WaveState::Unknown) {
        Fail("the level has no wave \"" + s.text + "\" (its waves: " + waves + ")");
        return false;
      }
      if (waitedReal > s.timeout)
        Fail(
            state == WaveState::NoLevel
                ? fmt::format("no level from a level file (assets/levels/) was loaded within {} s", s.timeout)
                : fmt::format("wave \"{}\" did not start within {} s", s.text, s.timeout));
      return false;
    }
    case V::Log:
      engine::Log::Info("{}", s.text);
      return true;
    case V::Quit:
      // Even code 0 ends the script, since Finished asks whether a code is set, not what it is.
      exitCode_ = s.count;
      return true;
  }
  return true;
}

void ScriptRunner::BeforeFrame() {
  while (!Finished()) {
    const ScriptStep& s = script_.steps[index_];
    bool waiting = s.verb == V::Wait || s.verb == V::Frames || s.verb == V::WaitScene ||
                   s.verb == V::WaitLog || s.verb == V::WaitWave;
    bool done = RunStep(s);
    if (exitCode_) return;
    if (!done) return;
    // With a skipped wave at step 4 and the next wait_wave at step 9, index_ goes from 4 to 9.
    // From there skipTo_ is no longer greater than index_, so the old value has no effect.
    index_ = skipTo_ > index_ ? skipTo_ : index_ + 1;
    stepStarted_ = false;
    // A finished wait lets the next step run in the same frame, whereas a key press and its
    // release land on separate frames, so the game can see the key held.
    if (!waiting) return;  // instantaneous steps take effect this frame; the next runs next frame
  }
}

}  // namespace app
