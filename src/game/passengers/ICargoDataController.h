#pragma once
// The all-time passenger records as gameplay reads and adds to them. The
// application answers with the stored totals (CargoDataController); the intro
// level binds a version that counts nothing.
namespace game {

class ICargoDataController {
 public:
  virtual ~ICargoDataController() = default;
  virtual int CargosDelivered() const = 0;
  virtual int CargosDeliveredFirstClass() const = 0;
  virtual int CargosDestroyed() const = 0;
  virtual int CragosDeliveredEconomy() const = 0;
  virtual void AddCargoDestroyed() = 0;
  virtual void AddCargosDeliveredEconomy(int cargosCount) = 0;
  virtual void AddCargosDeliveredFirstClass(int cargosCount) = 0;
};

}  // namespace game
