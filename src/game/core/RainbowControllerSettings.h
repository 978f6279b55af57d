#pragma once
// Rainbows of the game settings (RainbowController's Settings).

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct RainbowControllerSettings {
  static void Describe(engine::TypeBuilder<RainbowControllerSettings>& t);

  int rainbowsRequired = 3;  // rainbows needed to open the candy level

  int RainbowsRequired() const { return rainbowsRequired; }
};

}  // namespace game
