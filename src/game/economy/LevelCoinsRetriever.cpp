/*
 * Computes earnings on demand: only the multiplier is stored, so each getter reflects the coins,
 * passengers and ship at the moment of the call. Initialize must follow Inject, since it reads the
 * level through levelController. Each kind of fare is rounded up on its own before the sum, so the
 * total matches the parts.
 */
#include "game/economy/LevelCoinsRetriever.h"

#include <cmath>
#include <limits>

#include "engine/di/Injector.h"
#include "game/combat/Player.h"
#include "game/core/LevelController.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/passengers/CargoController.h"

namespace game {

void LevelCoinsRetriever::Inject(engine::Injector& in) {
  in.Get(levelController);
  in.Get(settings);
  in.Get(magneticCoinsController);
  in.TryGet(cargoController);  // scenes without passenger rows pay no fares
  in.Get(player);
}

void LevelCoinsRetriever::Initialize() {
  const LevelSettings* level = levelController ? levelController->CurrentLevel() : nullptr;
  coinMultiplier = level ? level->CoinMultiplier() : 1.0f;
}

// A factor of 1.5 and an amount of 3 give 4.5, which pays 5.
int LevelCoinsRetriever::CeilingOfProduct(double factor, long long amount) {
  const double product = factor * static_cast<double>(amount);
  const double rounded = std::round(product * 10000.0) / 10000.0;
  const double whole = std::ceil(rounded);
  // The negated comparison also sends NaN to 0.
  if (!(whole > 0)) return 0;
  // Tested before the cast, because converting an out-of-range double to int is undefined.
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

// A missing player counts as a destroyed ship, so no fares are paid.
bool LevelCoinsRetriever::ShipDestroyed() const { return !player || player->IsDestroyed(); }

int LevelCoinsRetriever::CargoCoins(int passengers, int fare) const {
  if (ShipDestroyed()) return 0;
  // Widening one operand first makes the multiplication run in long long instead of overflowing
  // int.
  return CeilingOfProduct(coinMultiplier, static_cast<long long>(passengers) * fare);
}

int LevelCoinsRetriever::GetCoinsCollected() const { return magneticCoinsController ? magneticCoinsController->CoinsCollected() : 0; }

int LevelCoinsRetriever::GetEconomyCargoCoins() const {
  if (!cargoController) return 0;
  return CargoCoins(cargoController->GetEconomyCargoCount(), settings->CoinsPerEconomyCargo());
}

int LevelCoinsRetriever::GetFirstClassCargoCoins() const {
  if (!cargoController) return 0;
  return CargoCoins(cargoController->GetFirstClassCargoCount(), settings->CoinsPerFirstClassCargo());
}

int LevelCoinsRetriever::GetOverCapacityCargoCoins() const {
  if (!cargoController) return 0;
  // The amount is used as the fare of one passenger, so it still gets the ship check, multiplier
  // and rounding.
  return CargoCoins(1, cargoController->CoinsForCargosOverCapacity());
}

int LevelCoinsRetriever::GetAllCargoCoins() const {
  return GetEconomyCargoCoins() + GetFirstClassCargoCoins() + GetOverCapacityCargoCoins();
}

int LevelCoinsRetriever::GetCurrentCoins() const { return GetCoinsCollected() + GetAllCargoCoins(); }

int LevelCoinsRetriever::GetCurrentCoinsWithBonus() const {
  return CeilingOfProduct(1.0 + static_cast<double>(settings->AllStarBonusMultiplier()), GetCurrentCoins());
}

}  // namespace game
