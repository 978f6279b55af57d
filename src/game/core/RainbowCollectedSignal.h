#pragma once
// Application-wide signal, declared by ProjectInstaller on the application bus; carries nothing.
// A won level's rainbow was recorded as collected.

namespace game {

struct RainbowCollectedSignal {};

}  // namespace game
