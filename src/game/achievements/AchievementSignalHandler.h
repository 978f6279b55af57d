#pragma once
// Feeds the achievements that depend on the signal bus's end-of-level and rainbow signals. Bound
// by AchievementsInstaller (single). LevelFinishedSignal comes before the level's win is saved, so
// UnlockRainbow sees the progress from before this level.
namespace engine {
class Injector;
}

namespace game {

class AchievementsController;
class LevelController;
class RainbowController;

class AchievementSignalHandler {
public:
  static constexpr int kSatelliteBossLevel = 2;
  static constexpr int kEyeBossLevel = 6;
  static constexpr int kDrillBossLevel = 10;

  void Inject(engine::Injector& in);

  void HandleRainbowCollectedSignal();
  void LevelFinished();
  void LevelWon();

private:
  AchievementsController* achievements_ = nullptr;
  LevelController* levelController_ = nullptr;
  RainbowController* rainbowController_ = nullptr;
};

}  // namespace game
