#pragma once
// Application-wide signal, declared by ProjectInstaller on the application bus; carries nothing.
// A passenger was lost (fired by the passenger loss counter; achievements count it).

namespace game {

struct CargoRemovedSignal {};

}  // namespace game
