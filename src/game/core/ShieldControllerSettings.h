#pragma once
// The shield's record of the game settings (ShieldController's Settings; ShieldSettings of the player
// settings).

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct ShieldControllerSettings {
  static void Describe(engine::TypeBuilder<ShieldControllerSettings>& t);

  int duration = 5;  // s the shield power-up lasts

  int Duration() const { return duration; }
};

}  // namespace game
