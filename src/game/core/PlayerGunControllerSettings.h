#pragma once
// The ship's guns (PlayerGunController's Settings; GunsSettings of the player settings). Fire rate =
// defaultFireRate + bonusFireRatePerUpgrade x weapon level.

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct PlayerGunControllerSettings {
  static void Describe(engine::TypeBuilder<PlayerGunControllerSettings>& t);

  float defaultFireRate = 3.0f;          // shots/s
  float bonusFireRatePerUpgrade = 0.5f;   // shots/s per weapon upgrade level

  float DefaultFireRate() const { return defaultFireRate; }
  float BonusFireRatePerUpgrade() const { return bonusFireRatePerUpgrade; }
};

}  // namespace game
