#pragma once
// The coins in flight of one game scene. It owns the coin pool (copies of coinTemplate parked under
// its own object) and the list of active coins in spawn order, and drives them: each frame it
// first moves every coin, then runs the collection pass from the last coin to the first; each
// physics step it accelerates every coin. A coin within collectDistance of its target is collected
// (counted, OnCoinCollected); otherwise one whose lifespan has run out is retired uncounted, so a
// coin still on its way when its time is up is lost.
//
// Lifecycle: lives with the game scene; CoinsCollected starts at 0 with each level. The pool is made
// when the controller first wakes (or at the first spawn) and grows when every copy is out.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/magneticcoin/MagneticCoin.h"
#include "game/utils/ObjectPool.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace Brenvik::MagneticCoin {

class MagneticCoinsController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MagneticCoinsController>& t);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  // Borrows `coinsToDrop` coins (none for 0 or less), activates each at `initialPosition` flying to
  // `target`, gives it the current MagnetBonus and appends it to the active coins.
  void SpawnCoins(int coinsToDrop, engine::Vec2 initialPosition, engine::GameObject* target);

  int CoinsCollected() const { return coinsCollected; }
  float MagnetBonus() const { return magnetBonus; }
  // Extra magnet reach of every coin spawned from now on.
  void SetMagnetBonus(float bonus) { magnetBonus = bonus; }
  const std::vector<engine::Ref<MagneticCoin>>& ActiveCoins() const { return activeCoins; }
  // Null until the pool exists.
  const Brenvik::ObjectPool::ObjectPool<MagneticCoin>* CoinPool() const { return coinPool.get(); }

  engine::Event<> OnCoinCollected;

  // Editor-set.
  int defaultCoinPoolSize = 20;  // copies made up front; 1..50
  engine::Ref<MagneticCoin> coinTemplate;

private:
  void CreatePool();
  void Retire(MagneticCoin* coin);

  std::unique_ptr<Brenvik::ObjectPool::ObjectPool<MagneticCoin>> coinPool;
  std::vector<engine::Ref<MagneticCoin>> activeCoins;
  int coinsCollected = 0;
  float magnetBonus = 0;
};

}  // namespace Brenvik::MagneticCoin
