/*
 * Turns JSON text into typed steps or, at the first bad step, into an error message and no script.
 * Load reads the file, hands it to Parse and puts the path before the message. Parse goes over
 * each object twice: it first finds the single verb through kVerbs and remembers its argument,
 * then checks the modifiers and the argument by the rules of that verb. A step's unused fields
 * keep their defaults.
 */
#include "engine/platform/Script.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/platform/SafeFile.h"

namespace engine {

namespace {
using json = nlohmann::json;
using V = ScriptStep::Verb;

// Read in both directions, by Parse from name to verb and by VerbName from verb to name. A new
// verb needs a row here and a case in Parse's switch. VerbName can return data() as a C string
// because each name views a whole literal, which ends in NUL.
constexpr std::pair<std::string_view, V> kVerbs[] = {{"wait", V::Wait},
                                                     {"frames", V::Frames},
                                                     {"key_down", V::KeyDown},
                                                     {"key_up", V::KeyUp},
                                                     {"pointer_down", V::PointerDown},
                                                     {"pointer_move", V::PointerMove},
                                                     {"pointer_up", V::PointerUp},
                                                     {"click", V::Click},
                                                     {"wait_scene", V::WaitScene},
                                                     {"wait_log", V::WaitLog},
                                                     {"screenshot", V::Screenshot},
                                                     {"log", V::Log},
                                                     {"quit", V::Quit},
                                                     {"fullscreen", V::Fullscreen},
                                                     {"wait_wave", V::WaitWave}};

// Strings and booleans are refused, not converted. `out` is already assigned when a non-finite
// value returns false, so callers must drop it then.
bool FiniteNumber(const json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out);
}
}  // namespace

const char* Script::VerbName(ScriptStep::Verb v) {
  for (auto& [n, verb] : kVerbs)
    if (verb == v) return n.data();
  return "?";
}

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
  json root;
  try {
    // The last two arguments turn on exceptions and let the script contain comments.
    root = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::exception& e) {  // parse errors, and numbers too large for a double
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!root.is_array()) {
    error = "a script is a JSON array of steps";
    return std::nullopt;
  }
  Script script;
  for (size_t i = 0; i < root.size(); ++i) {
    const json& s = root[i];
    // The index counts from 0, so a fault in the second step reads "step 1: ...".
    auto fail = [&](const std::string& why) {
      error = "step " + std::to_string(i) + ": " + why;
      return std::nullopt;
    };
    if (!s.is_object()) return fail("expected an object with one verb");
    ScriptStep step;
    const json* arg = nullptr;
    std::string verbName;
    // The default json object iterates in key order, not in the order written: {"wait": 1,
    // "click": "x"} is reported as having "click" and "wait". A non-null `arg` means a verb was
    // already found.
    for (auto it = s.begin(); it != s.end(); ++it) {
      bool isVerb = false;
      for (auto& [n, v] : kVerbs) {
        if (it.key() == n) {
          if (arg) return fail("has two verbs (\"" + verbName + "\" and \"" + it.key() + "\")");
          isVerb = true;
          arg = &it.value();
          verbName = it.key();
          step.verb = v;
        }
      }
      if (isVerb) continue;
      // Set aside for now, because whether they are allowed depends on a verb that may come later
      // in the iteration.
      if (it.key() == "timeout" || it.key() == "world") continue;
      return fail("unknown verb \"" + it.key() + "\"");
    }
    if (!arg) return fail("names no verb");
    const json& a = *arg;
    auto bad = [&](const char* want) { return fail("\"" + verbName + "\" expects " + want); };
    if (s.contains("timeout")) {
      if (step.verb != V::WaitScene && step.verb != V::WaitLog && step.verb != V::WaitWave)
        return fail("\"timeout\" only goes with wait_scene, wait_log and wait_wave");
      // Written straight into the step; without the key the default of 10 seconds stays.
      if (!FiniteNumber(s["timeout"], step.timeout) || step.timeout <= 0)
        return fail("\"timeout\" expects a positive number of seconds");
    }
    if (s.contains("world")) {
      if (step.verb != V::PointerDown && step.verb != V::PointerMove && step.verb != V::PointerUp)
        return fail("\"world\" only goes with the pointer verbs");
      if (!s["world"].is_boolean()) return fail("\"world\" expects true or false");
      step.world = s["world"].get<bool>();
    }
    switch (step.verb) {
      case V::Wait:
        if (!FiniteNumber(a, step.seconds) || step.seconds < 0) return bad("a number of seconds (0 or more)");
        break;
      case V::Frames:
      case V::Quit: {
        // A float such as 10.0 is refused too. The value is held as long long so that 3000000000
        // fails the range test instead of being narrowed to int. -1 passes for quit but not for
        // frames.
        if (!a.is_number_integer()) return bad("an integer");
        long long v = a.get<long long>();
        if (v < (step.verb == V::Frames ? 0 : -255) || v > std::numeric_limits<int>::max())
          return bad("an integer in range");
        step.count = static_cast<int>(v);
        break;
      }
      case V::KeyDown:
      case V::KeyUp:
        // The type test must come first: get<std::string> throws on other types, and the try above
        // covers the parse call alone.
        if (!a.is_string() || !Input::ParseKey(a.get<std::string>(), step.key))
          return bad("a key name: Left, Right, Up, Down, Space, Escape, Return, A, D, S, W");
        break;
      case V::PointerDown:
      case V::PointerMove:
      case V::PointerUp: {
        double x, y;
        // The size is tested before indexing, as reading a[1] of a shorter const array is
        // undefined.
        if (!a.is_array() || a.size() != 2 || !FiniteNumber(a[0], x) || !FiniteNumber(a[1], y))
          return bad("[x, y]");
        step.point = {static_cast<float>(x), static_cast<float>(y)};
        break;
      }
      case V::Click:
      case V::WaitScene:
      case V::WaitLog:
      case V::WaitWave:
      case V::Screenshot:
        if (!a.is_string() || a.get<std::string>().empty()) return bad("a non-empty text");
        step.text = a.get<std::string>();
        if (step.verb == V::Screenshot) {
          // A script may come from anyone: its files stay below the working folder.
          std::string why;
          // Judges the text alone, without touching the disk, so a bad path fails the script
          // before any step runs.
          if (!SafeFile::CheckConfined(step.text, why)) return fail("screenshot " + why);
        }
        break;
      case V::Log:
        // Unlike the group above, an empty text is allowed.
        if (!a.is_string()) return bad("a text");
        step.text = a.get<std::string>();
        break;
      case V::Fullscreen:
        if (!a.is_boolean()) return bad("true or false");
        step.count = a.get<bool>() ? 1 : 0;
        break;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  std::string text, why;
  if (!AssetFile::Read(path, text, why)) {
    error = "cannot read " + path + ": " + why;
    return std::nullopt;
  }
  auto s = Parse(text, error);
  // Gives messages such as "demo.json: step 2: names no verb".
  if (!s) error = path + ": " + error;
  return s;
}

}  // namespace engine
