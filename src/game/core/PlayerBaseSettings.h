#pragma once
// The ship's record of the game settings (the player ship's Settings; held as BaseSettings of the player
// settings and bound for injection by GameSettingsInstaller).

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct PlayerBaseSettings {
  static void Describe(engine::TypeBuilder<PlayerBaseSettings>& t);

  int defaultHealth = 3;            // hit points at level 0 of the durability upgrade
  int maxHealth = 6;                // cap for healing (not for the starting value)
  float afterHitImmunity = 1.0f;    // s of immunity after each hit

  int DefaultHealth() const { return defaultHealth; }
  int MaxHealth() const { return maxHealth; }
  float AfterHitImmunity() const { return afterHitImmunity; }
};

}  // namespace game
