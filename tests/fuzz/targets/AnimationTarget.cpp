#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "engine/anim/AnimationLibrary.h"

namespace fuzz {

// Input: a clip file, then optionally a NUL and a controller file; both are named "Fuzz", so a
// controller naming the clip "Fuzz" reaches it. A loaded clip is sampled across its length.
int Animation(const uint8_t* data, size_t size) {
  static ScratchFolder folder("animation");
  auto [clipText, controllerText] = ScratchFolder::SplitAtNul(data, size);
  folder.Write("Fuzz.json", clipText);
  folder.Write("Fuzz.controller.json", controllerText);
  engine::AnimationLibrary library(folder.Path());
  std::string error;
  if (const engine::AnimationClip* clip = library.Clip("Fuzz", error)) {
    if (!(clip->Length() >= 0 && clip->Length() <= engine::AnimationClip::kMaxLength)) __builtin_trap();
    for (const engine::AnimationClip::Track& track : clip->Tracks())
      for (float t : {-1.0f, 0.0f, clip->Length() * 0.37f, clip->Length(), clip->Length() + 1})
        engine::AnimationClip::Sample(track, t);
  } else if (error.empty()) {
    __builtin_trap();
  }
  if (controllerText && !library.Controller("Fuzz", error) && error.empty()) __builtin_trap();
  return 0;
}

}  // namespace fuzz
