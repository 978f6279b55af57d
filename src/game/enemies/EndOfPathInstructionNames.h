#pragma once
// Scene-file names of the path followers' end-of-path modes, in value order: "loop" (0),
// "reverse" (1), "stop" (2). The integer is accepted as well.
#include <array>
#include <string_view>

#include "engine/assets/EnumNames.h"
#include "engine/paths/EndOfPathInstruction.h"

namespace engine {

template <>
struct EnumNames<EndOfPathInstruction> {
  static constexpr std::array<std::string_view, 3> names{"loop", "reverse", "stop"};
};

}  // namespace engine
