#include <string_view>

#include "FuzzTargets.h"
#include "engine/platform/Script.h"

namespace fuzz {

int ScriptParser(const uint8_t* data, size_t size) {
  std::string error;
  auto script = engine::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script && error.empty()) __builtin_trap();  // a rejection must always say why
  return 0;
}

}  // namespace fuzz
