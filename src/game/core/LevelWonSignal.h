#pragma once
// Application-wide signal, declared by ProjectInstaller on the application bus; carries nothing.
// The win sequence of a level has begun.

namespace game {

struct LevelWonSignal {};

}  // namespace game
