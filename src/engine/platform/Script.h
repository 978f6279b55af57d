#pragma once
// A play script: a JSON array of one-verb steps run in order, one step per frame, a waiting step
// holding the later ones back. The format is user-facing (demo runs, bug reports, autopilots):
//   {"wait": 1.5}  {"frames": 10}  {"key_down": "Left"}  {"key_up": "Left"}
//   {"pointer_down": [x, y]}  {"pointer_move": [x, y]}  {"pointer_up": [x, y]}   (+ "world": true)
//   {"click": "Canvas/Panel/PlayButton"}  {"wait_scene": "Map", "timeout": 10}
//   {"wait_log": "text", "timeout": 10}  {"screenshot": "shot.png"}  {"fullscreen": true}
//   {"log": "text"}  {"quit": 0}  {"wait_wave": "Laserer", "timeout": 20}
// Parsing rejects unknown verbs and malformed steps up front, naming the step's index.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

struct ScriptStep {
  enum class Verb {
    Wait,
    Frames,
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Click,
    WaitScene,
    WaitLog,
    Screenshot,
    Fullscreen,
    Log,
    Quit,
    WaitWave
  };
  Verb verb = Verb::Log;
  double seconds = 0;  // wait
  int count = 0;       // frames, quit code, fullscreen on (1) or off (0)
  Key key = Key::Space;
  Vec2 point;
  bool world = false;
  std::string text;     // click path, scene name, log text, screenshot path, wave name
  double timeout = 10;  // wait_scene / wait_log / wait_wave, seconds
};

struct Script {
  std::vector<ScriptStep> steps;
  static const char* VerbName(ScriptStep::Verb v);
  // Parses the text of a script; on failure returns nullopt with a message naming the step.
  static std::optional<Script> Parse(std::string_view json, std::string& error);
  static std::optional<Script> Load(const std::string& path, std::string& error);
};

}  // namespace engine
