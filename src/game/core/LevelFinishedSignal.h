#pragma once
// Application-wide signal, declared by ProjectInstaller on the application bus; carries nothing.
// A level ended, won or lost (fired once per level by the level finisher).

namespace game {

struct LevelFinishedSignal {};

}  // namespace game
