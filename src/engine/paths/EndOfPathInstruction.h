#pragma once
// What a path follower does once its travelled distance passes the path's end (or goes below 0).
// The numeric values are the ones scene files and saved settings use.
#include <string_view>

namespace engine {

enum class EndOfPathInstruction {
  Loop = 0,     // the distance wraps: past the end starts again at the start
  Reverse = 1,  // the distance ping-pongs: past the end travels back, facing backwards
  Stop = 2,     // the distance is clamped to [0, length]
};

// "loop", "reverse", "stop"; false (out unchanged) for anything else.
constexpr bool ParseEndOfPathInstruction(std::string_view name, EndOfPathInstruction& out) {
  if (name == "loop") out = EndOfPathInstruction::Loop;
  else if (name == "reverse") out = EndOfPathInstruction::Reverse;
  else if (name == "stop") out = EndOfPathInstruction::Stop;
  else return false;
  return true;
}

constexpr std::string_view EndOfPathInstructionName(EndOfPathInstruction end) {
  switch (end) {
    case EndOfPathInstruction::Loop: return "loop";
    case EndOfPathInstruction::Reverse: return "reverse";
    case EndOfPathInstruction::Stop: return "stop";
  }
  return "loop";
}

}  // namespace engine
