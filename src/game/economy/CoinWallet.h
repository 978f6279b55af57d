#pragma once
// The wallet: the player's coin balance, the game's only currency. One application service for the
// whole run; the balance is a saved integer under "coins", written on every change.
//
// Lifecycle: the container calls Initialize() once at start-up, which loads the balance. Every add
// and every successful spend logs "Current coins: {0}" with the new balance.
//
// Amounts are never negative: a negative add or spend is refused with an error (a negative add
// would be a drain, a negative spend a gift), and an add that would pass the int range saturates.
#include <optional>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/SavedIntItem.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class CoinWallet : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static constexpr const char* identifier = "coins";

  CoinWallet() = default;
  explicit CoinWallet(engine::KeyValueStore& store) : store_(&store) {}
  void Inject(engine::Injector& in);

  // Creates the saved integer for "coins" (0 when absent).
  void Initialize() override;

  int Coins() const { return coinsItem ? coinsItem->Value() : 0; }

  void AddCoins(int coinsToAdd);
  // Subtracts and returns true when the balance holds at least `coinsToSpend`; otherwise changes
  // nothing and returns false.
  bool TrySpendCoins(int coinsToSpend);

private:
  void LogBalance() const;

  engine::KeyValueStore* store_ = nullptr;
  std::optional<SavedIntItem> coinsItem;
};

}  // namespace game
