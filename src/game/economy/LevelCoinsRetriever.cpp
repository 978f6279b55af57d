#include "game/economy/LevelCoinsRetriever.h"

#include <cmath>
#include <limits>

#include "engine/di/Injector.h"
#include "game/combat/Player.h"
#include "game/core/LevelController.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
// Scaffolding: until the passenger rows are in the build there are no passengers, so no fares.
#if __has_include("game/passengers/CargoController.h")
#include "game/passengers/CargoController.h"
#define NF_HAS_CARGO_CONTROLLER 1
#endif

namespace game {

void LevelCoinsRetriever::Inject(engine::Injector& in) {
  in.Get(levelController);
  in.Get(settings);
  in.Get(magneticCoinsController);
#ifdef NF_HAS_CARGO_CONTROLLER
  in.TryGet(cargoController);  // scenes without passenger rows pay no fares
#endif
  in.Get(player);
}

void LevelCoinsRetriever::Initialize() {
  const LevelSettings* level = levelController ? levelController->CurrentLevel() : nullptr;
  coinMultiplier = level ? level->CoinMultiplier() : 1.0f;
}

int LevelCoinsRetriever::CeilingOfProduct(double factor, long long amount) {
  const double product = factor * static_cast<double>(amount);
  const double rounded = std::round(product * 10000.0) / 10000.0;
  const double whole = std::ceil(rounded);
  if (!(whole > 0)) return 0;
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

bool LevelCoinsRetriever::ShipDestroyed() const { return !player || player->IsDestroyed(); }

int LevelCoinsRetriever::CargoCoins(int passengers, int fare) const {
  if (ShipDestroyed()) return 0;
  return CeilingOfProduct(coinMultiplier, static_cast<long long>(passengers) * fare);
}

int LevelCoinsRetriever::GetCoinsCollected() const { return magneticCoinsController ? magneticCoinsController->CoinsCollected() : 0; }

int LevelCoinsRetriever::GetEconomyCargoCoins() const {
#ifdef NF_HAS_CARGO_CONTROLLER
  if (!cargoController) return 0;
  return CargoCoins(cargoController->GetEconomyCargoCount(), settings->CoinsPerEconomyCargo());
#else
  return 0;
#endif
}

int LevelCoinsRetriever::GetFirstClassCargoCoins() const {
#ifdef NF_HAS_CARGO_CONTROLLER
  if (!cargoController) return 0;
  return CargoCoins(cargoController->GetFirstClassCargoCount(), settings->CoinsPerFirstClassCargo());
#else
  return 0;
#endif
}

int LevelCoinsRetriever::GetAllCargoCoins() const { return GetEconomyCargoCoins() + GetFirstClassCargoCoins(); }

int LevelCoinsRetriever::GetCurrentCoins() const { return GetCoinsCollected() + GetAllCargoCoins(); }

int LevelCoinsRetriever::GetCurrentCoinsWithBonus() const {
  return CeilingOfProduct(1.0 + static_cast<double>(settings->AllStarBonusMultiplier()), GetCurrentCoins());
}

}  // namespace game
