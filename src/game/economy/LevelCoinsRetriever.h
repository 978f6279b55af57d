#pragma once
// What the current play has earned so far, in whole coins: the coins collected in flight plus the
// fares of the passengers on board (none once the ship is destroyed), with the level's fare
// multiplier and, for a three-star win, the all-star bonus. Passengers picked up with every seat
// taken ride standing and pay the passenger settings' over-capacity fare; the HUD already counts
// them on each such pick-up, so they are part of the fares. The HUD shows GetCurrentCoins() during
// the level; the level-end screens show the parts; LevelFinisherCoinSaver pays from it.
//
// A game scene service; Initialize() takes the level's coinMultiplier at scene start-up (1 when no
// level is current).
//
// Rounding: every fare and the bonus are ceilings of a float product. The product is rounded to four
// decimals first, because binary floats make 1.1 x 10 come out a hair above 11, and a plain ceiling
// would pay 12.
#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/LevelFinisherCoinSaverSettings.h"

namespace engine {
class Injector;
}

namespace Brenvik::MagneticCoin {
class MagneticCoinsController;
}

namespace game {

class CargoController;
class LevelController;
class Player;

class LevelCoinsRetriever : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  void Inject(engine::Injector& in);
  void Initialize() override;

  int GetCoinsCollected() const;
  // ceiling(coinMultiplier x (economy passengers on board x coinsPerEconomyCargo)); 0 once the ship
  // is destroyed.
  int GetEconomyCargoCoins() const;
  // The same for first class.
  int GetFirstClassCargoCoins() const;
  // The same for the passengers picked up with every seat taken (CoinsForCargosOverCapacity).
  int GetOverCapacityCargoCoins() const;
  // Economy, first-class and over-capacity fares.
  int GetAllCargoCoins() const;
  // Collected coins plus every fare.
  int GetCurrentCoins() const;
  // ceiling((1 + allStarBonusMultiplier) x GetCurrentCoins()).
  int GetCurrentCoinsWithBonus() const;

  float CoinMultiplier() const { return coinMultiplier; }

  // ceiling(factor x amount), the product first rounded to four decimals; never below 0.
  static int CeilingOfProduct(double factor, long long amount);

private:
  int CargoCoins(int passengers, int fare) const;
  bool ShipDestroyed() const;

  LevelController* levelController = nullptr;
  LevelFinisherCoinSaverSettings* settings = nullptr;
  Brenvik::MagneticCoin::MagneticCoinsController* magneticCoinsController = nullptr;
  CargoController* cargoController = nullptr;
  Player* player = nullptr;
  float coinMultiplier = 1.0f;
};

}  // namespace game
