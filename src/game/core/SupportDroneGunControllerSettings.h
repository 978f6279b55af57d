#pragma once
// The support drone's guns (SupportDroneGunController's Settings; SupportDroneSettings of the player
// settings). Fire rate of each drone gun = defaultFireRate + bonusFireRatePerUpgrade x weapon level.

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct SupportDroneGunControllerSettings {
  static void Describe(engine::TypeBuilder<SupportDroneGunControllerSettings>& t);

  float defaultFireRate = 1.0f;          // shots/s
  float bonusFireRatePerUpgrade = 0.25f;  // shots/s per weapon upgrade level

  float DefaultFireRate() const { return defaultFireRate; }
  float BonusFireRatePerUpgrade() const { return bonusFireRatePerUpgrade; }
};

}  // namespace game
