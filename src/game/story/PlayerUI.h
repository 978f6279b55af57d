#pragma once
// The in-level HUD: one icon per hit point of the ship, the shield's remaining time as a partly
// filled image, and the level's coin count (coins collected plus the fares of the passengers now
// on board) with a floating "+n" / "-n" for each change. Bound in the game scene so the
// regeneration power-up can refresh the icons after it heals.
//
// Start: the coin count is shown at once (the first display shows no floating text); three frames
// later, once the ship has set its starting hit points, it logs "PLAYER HEALTH {hp}", shows the
// icons and the coin count and empties the shield image. The coin count follows every passenger
// removed, added or over capacity and every coin collected; the icons follow each hit point lost.
// A shield whose Duration is 0 or less is no shield: the image stays empty.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/ShieldControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Brenvik::MagneticCoin {
class MagneticCoinsController;
}

namespace game {

class CargoController;
class CoinFlowVisualizer;
class LevelCoinsRetriever;
class Player;
class ShieldController;

class PlayerUI : public engine::Component {
public:
  static constexpr int kFramesBeforeFirstHealth = 3;

  static void Describe(engine::TypeBuilder<PlayerUI>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void Update() override;

  // Logs the warning "Updating healthbar"; healthParts[i] is shown exactly when i < the ship's hp.
  void UpdateHealthbar();
  int LastAmountOfCoins() const { return lastAmountOfCoins; }

  // Editor-set.
  std::vector<engine::Ref<engine::GameObject>> healthParts;
  engine::Ref<engine::Image> shieldImage;
  float maxFillAmount = 1;  // fill of a full shield
  engine::Ref<engine::Text> goldText;
  engine::Ref<CoinFlowVisualizer> coinFlowVisualizer;

private:
  engine::Task ShowStartingHealthAsync();
  void UpdateGoldCount();

  Player* player = nullptr;
  ShieldController* shieldController = nullptr;
  const ShieldControllerSettings* shieldSettings = nullptr;
  CargoController* cargoController = nullptr;
  Brenvik::MagneticCoin::MagneticCoinsController* magneticCoinsController = nullptr;
  LevelCoinsRetriever* coinsRetriever = nullptr;

  int lastAmountOfCoins = -1;  // -1: nothing shown yet
  engine::Subscription cargoRemoved_, cargoAdded_, overCapacity_, coinCollected_, damaged_;
};

}  // namespace game
