#pragma once
// Three running totals kept on the device across all levels: passengers
// destroyed (killed or lost) and passengers delivered in economy and in first
// class. One instance for the whole application; every change is written to the
// store at once. The saved values are made (and their keys created with 0) when
// the container initialises the service; an operation that comes earlier makes
// them first.
#include <memory>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/SavedIntItem.h"
#include "game/passengers/ICargoDataController.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class CargoDataController : public ICargoDataController, public engine::IInitializable {
 public:
  using Interfaces = engine::TypeList<ICargoDataController, engine::IInitializable>;

  static constexpr const char* kCargosDestroyedKey = "cargos-destroyed";
  static constexpr const char* kDeliveredEconomyKey = "cargos-delivered-economy";
  static constexpr const char* kDeliveredFirstClassKey = "cargos-delivered-first-class";

  CargoDataController() = default;
  explicit CargoDataController(engine::KeyValueStore& store) : store_(&store) {}
  void Inject(engine::Injector& in);
  void Initialize() override;

  int CargosDelivered() const override { return CragosDeliveredEconomy() + CargosDeliveredFirstClass(); }
  int CargosDeliveredFirstClass() const override;
  int CargosDestroyed() const override;
  int CragosDeliveredEconomy() const override;
  void AddCargoDestroyed() override;
  void AddCargosDeliveredEconomy(int cargosCount) override;
  void AddCargosDeliveredFirstClass(int cargosCount) override;

 private:
  // Null until Initialize (or the first operation) made them, or without a
  // store.
  SavedIntItem* Item(std::unique_ptr<SavedIntItem>& item, const char* key) const;

  engine::KeyValueStore* store_ = nullptr;
  mutable std::unique_ptr<SavedIntItem> cargosDestroyed;
  mutable std::unique_ptr<SavedIntItem> cargosDeliveredEconomy;
  mutable std::unique_ptr<SavedIntItem> cargosDeliveredFirstClass;
};

}  // namespace game
