#pragma once
// Passenger fares of the game settings (LevelFinisherCoinSaver's Settings; CargoCoins of the income
// settings).

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct LevelFinisherCoinSaverSettings {
  static void Describe(engine::TypeBuilder<LevelFinisherCoinSaverSettings>& t);

  int coinsPerEconomyCargo = 10;         // fare of one economy passenger
  int coinsPerFirstClassCargo = 25;      // fare of one first-class passenger
  float allStarBonusMultiplier = 0.25f;  // extra share paid for a three-star win; 0..1

  int CoinsPerEconomyCargo() const { return coinsPerEconomyCargo; }
  int CoinsPerFirstClassCargo() const { return coinsPerFirstClassCargo; }
  float AllStarBonusMultiplier() const { return allStarBonusMultiplier; }
};

}  // namespace game
