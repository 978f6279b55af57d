/*
 * Keeps three persistent counters, each behind a saved item that is made on first use. Every read
 * and every addition goes through Item, so calls work before Initialize as long as the store has
 * been injected. Without a store, reads give 0 and additions are dropped, with an error logged on
 * each call.
 */
#include "game/passengers/CargoDataController.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

void CargoDataController::Inject(engine::Injector& in) { in.Get(store_); }

void CargoDataController::Initialize() {
  Item(cargosDestroyed, kCargosDestroyedKey);
  Item(cargosDeliveredEconomy, kDeliveredEconomyKey);
  Item(cargosDeliveredFirstClass, kDeliveredFirstClassKey);
}

// Takes the member pointer by reference and fills it in place; the members are mutable so that the
// const getters can do this too. An item that already exists is returned unchanged.
SavedIntItem* CargoDataController::Item(std::unique_ptr<SavedIntItem>& item, const char* key) const {
  if (!item && store_) item = std::make_unique<SavedIntItem>(key, *store_);
  if (!item) engine::Log::Error("The passenger records have no device store; \"{}\" is not kept", key);
  return item.get();
}

int CargoDataController::CargosDestroyed() const {
  const SavedIntItem* item = Item(cargosDestroyed, kCargosDestroyedKey);
  return item ? item->Value() : 0;
}

int CargoDataController::CragosDeliveredEconomy() const {
  const SavedIntItem* item = Item(cargosDeliveredEconomy, kDeliveredEconomyKey);
  return item ? item->Value() : 0;
}

int CargoDataController::CargosDeliveredFirstClass() const {
  const SavedIntItem* item = Item(cargosDeliveredFirstClass, kDeliveredFirstClassKey);
  return item ? item->Value() : 0;
}

void CargoDataController::AddCargoDestroyed() {
  // Reads the saved total and writes back one more, so a stored 12 becomes 13.
  if (SavedIntItem* item = Item(cargosDestroyed, kCargosDestroyedKey)) item->SetValue(item->Value() + 1);
}

void CargoDataController::AddCargosDeliveredEconomy(int cargosCount) {
  // Adds a whole delivery in one write: 12 saved and 3 delivered stores 15.
  if (SavedIntItem* item = Item(cargosDeliveredEconomy, kDeliveredEconomyKey))
    item->SetValue(item->Value() + cargosCount);
}

void CargoDataController::AddCargosDeliveredFirstClass(int cargosCount) {
  if (SavedIntItem* item = Item(cargosDeliveredFirstClass, kDeliveredFirstClassKey))
    item->SetValue(item->Value() + cargosCount);
}

}  // namespace game
