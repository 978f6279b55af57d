#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "engine/audio/SfxSynth.h"

#include <cmath>

namespace fuzz {

// Input: a sound recipe file. A recipe that loads is synthesised in full; every sample must be a
// finite number within [-1, 1].
int Sound(const uint8_t* data, size_t size) {
  static ScratchFolder folder("sound");
  folder.Write("fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  auto clip = engine::SfxSynth::LoadFile(folder.Path() / "fuzz.json", error);
  if (!clip) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (float s : clip->Samples())
    if (!std::isfinite(s) || s < -1.0f || s > 1.0f) __builtin_trap();
  return 0;
}

}  // namespace fuzz
