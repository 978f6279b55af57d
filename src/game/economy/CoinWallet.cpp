/*
 * Guards one saved integer behind an add and a spend. Both reject a negative amount before
 * touching the item, then call Initialize themselves, so they also work ahead of the container's
 * own call.
 */
#include "game/economy/CoinWallet.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

void CoinWallet::Inject(engine::Injector& in) { in.Get(store_); }

void CoinWallet::Initialize() {
  // Repeated calls keep the existing item; the first one needs store_ to be set.
  if (!coinsItem) coinsItem.emplace(identifier, *store_);
}

void CoinWallet::AddCoins(int coinsToAdd) {
  if (coinsToAdd < 0) {
    engine::Log::Error("The wallet was asked to add {} coins; a negative amount is refused and the balance stays {}", coinsToAdd, Coins());
    return;
  }
  Initialize();
  const int balance = coinsItem->Value();
  // Comparing with the room left avoids an overflowing sum: at 10 below the maximum, adding 25
  // stores the maximum.
  const int room = std::numeric_limits<int>::max() - balance;
  coinsItem->SetValue(coinsToAdd > room ? std::numeric_limits<int>::max() : balance + coinsToAdd);
  LogBalance();
}

bool CoinWallet::TrySpendCoins(int coinsToSpend) {
  if (coinsToSpend < 0) {
    engine::Log::Error("The wallet was asked to spend {} coins; a negative price is refused", coinsToSpend);
    return false;
  }
  Initialize();
  if (coinsItem->Value() < coinsToSpend) return false;
  coinsItem->SetValue(coinsItem->Value() - coinsToSpend);
  LogBalance();
  return true;
}

void CoinWallet::LogBalance() const { engine::Log::Info("Current coins: {0}", Coins()); }

}  // namespace game
