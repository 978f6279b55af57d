/*
 * Spawning borrows coins from a pool made on demand and appends references to one list, which the
 * physics step and the frame both walk. Entries leave that list only in Update, which passes a
 * live coin through Retire, so it is deactivated and back in the pool before its entry is erased.
 */
#include "game/economy/magneticcoin/MagneticCoinsController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brenvik::MagneticCoin {

void MagneticCoinsController::Describe(engine::TypeBuilder<MagneticCoinsController>& t) {
  t.Field("defaultCoinPoolSize", &MagneticCoinsController::defaultCoinPoolSize, 1, 50)
      .Field("coinTemplate", &MagneticCoinsController::coinTemplate);
}

void MagneticCoinsController::Awake() { CreatePool(); }

void MagneticCoinsController::CreatePool() {
  // Lets Awake and every spawn call this freely: the pool is made once, and a template set after
  // Awake is still picked up at the next drop.
  if (coinPool) return;
  MagneticCoin* tmpl = coinTemplate.Get();
  if (!tmpl) {
    engine::Log::Warning("{} has no coinTemplate; destroyed enemies drop no coins", gameObject().Path());
    return;
  }
  coinPool = std::make_unique<Brenvik::ObjectPool::ObjectPool<MagneticCoin>>(tmpl, &transform(), defaultCoinPoolSize);
  activeCoins.reserve(static_cast<size_t>(defaultCoinPoolSize));
}

void MagneticCoinsController::SpawnCoins(int coinsToDrop, engine::Vec2 initialPosition, engine::GameObject* target) {
  if (coinsToDrop <= 0) return;
  CreatePool();
  if (!coinPool) return;
  engine::Transform* targetTransform = target ? &target->transform() : nullptr;
  for (int i = 0; i < coinsToDrop; ++i) {
    MagneticCoin* coin = coinPool->BorrowObject();
    // A failed borrow ends the drop early; coins already activated stay in flight.
    if (!coin) return;
    coin->Activate(initialPosition, targetTransform);
    coin->AddBonuses(magnetBonus);
    activeCoins.emplace_back(coin);
  }
}

void MagneticCoinsController::FixedUpdate() {
  for (const engine::Ref<MagneticCoin>& coin : activeCoins)
    if (MagneticCoin* c = coin.Get()) c->Accelerate();
}

void MagneticCoinsController::Update() {
  for (const engine::Ref<MagneticCoin>& coin : activeCoins)
    if (MagneticCoin* c = coin.Get()) c->Move();

  // Last to first, so removing a coin never skips the next one.
  for (size_t i = activeCoins.size(); i-- > 0;) {
    MagneticCoin* coin = activeCoins[i].Get();
    if (!coin) {
      activeCoins.erase(activeCoins.begin() + static_cast<std::ptrdiff_t>(i));  // destroyed from outside
      continue;
    }
    if (coin->CanBeCollected()) {
      Retire(coin);
      activeCoins.erase(activeCoins.begin() + static_cast<std::ptrdiff_t>(i));
      // Entry and count are settled before listeners run. A listener that spawns coins only
      // appends, beyond the indices this loop still has to visit.
      ++coinsCollected;
      OnCoinCollected.Raise();
    } else if (coin->ShouldDisappear()) {
      Retire(coin);
      activeCoins.erase(activeCoins.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void MagneticCoinsController::Retire(MagneticCoin* coin) {
  coin->Deactivate();
  coinPool->ReturnObject(coin);
}

}  // namespace Brenvik::MagneticCoin
