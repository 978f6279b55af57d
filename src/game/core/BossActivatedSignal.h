#pragma once
// Application-wide signal, declared by ProjectInstaller on the application bus; carries nothing.
// A boss came in and its health bar was shown.

namespace game {

struct BossActivatedSignal {};

}  // namespace game
