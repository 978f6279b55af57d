#pragma once
// Rainbows after the campaign: once every standard level has been won (the unlocked index reaches
// N), levels whose settings say dropsRainbow drop a rainbow until it is collected; enough rainbows
// open the candy level. An application service (single, interfaces and self, eager).
//
// Only standard levels (0..N-1) have a rainbow: asked about any other index (the candy level's 1000,
// the intro level's 1001, a negative one) CanDropRainbow answers false and CollectRainbow does
// nothing and fires nothing.
#include "engine/di/TypeList.h"
#include "game/core/RainbowControllerSettings.h"

namespace engine {
class Injector;
class SignalBus;
}  // namespace engine

namespace game {

class LevelController;
class LevelDataController;
class RainbowDataController;

class RainbowController {
public:
  using Settings = RainbowControllerSettings;
  using Interfaces = engine::TypeList<>;

  void Inject(engine::Injector& in);

  int RainbowsCollected() const;
  int RainbowsRequired() const { return settings_->RainbowsRequired(); }
  bool IsCandyUnlocked() const { return RainbowsCollected() >= RainbowsRequired(); }
  // Every standard level has been won.
  bool IsAbleToDropRainbow() const;

  // Marks the level's rainbow collected, then fires RainbowCollectedSignal.
  void CollectRainbow(int levelIndex);
  // IsAbleToDropRainbow, the level drops rainbows, its rainbow is not collected yet, and the level
  // lies below the unlocked index; tested in that order.
  bool CanDropRainbow(int levelIndex) const;

private:
  const Settings* settings_ = nullptr;
  engine::SignalBus* signalBus_ = nullptr;
  RainbowDataController* rainbowData_ = nullptr;
  LevelDataController* levelData_ = nullptr;
  LevelController* levelController_ = nullptr;
};

}  // namespace game
