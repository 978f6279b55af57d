#include "game/economy/EconomyComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"

namespace game {

void RegisterEconomyComponents(engine::ComponentRegistry& r) {
  // The magnetic-coin package.
  r.Register<Brenvik::MagneticCoin::MagneticCoin>("MagneticCoin");
  r.Register<Brenvik::MagneticCoin::MagneticCoinsController>("MagneticCoinsController");
}

}  // namespace game
