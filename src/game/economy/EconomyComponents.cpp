/*
 * Ties each economy component type to the string that the registry knows it by.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/CoinSpawner.h"
#include "game/economy/ScaleCoinAnimation.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"

namespace game {

// The strings are independent of the C++ names: a class can be renamed freely, but changing its
// string breaks the files that refer to it.
void RegisterEconomyComponents(engine::ComponentRegistry& r) {
  // The magnetic-coin package.
  r.Register<Brenvik::MagneticCoin::MagneticCoin>("MagneticCoin");
  r.Register<Brenvik::MagneticCoin::MagneticCoinsController>("MagneticCoinsController");

  // The game's side of the coins.
  r.Register<CoinSpawner>("CoinSpawner");
  r.Register<ScaleCoinAnimation>("ScaleCoinAnimation");
}

}  // namespace game
