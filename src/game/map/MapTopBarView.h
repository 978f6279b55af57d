#pragma once
// The map's top bar, filled once when it starts: the people the ship carries,
// personsPerCargo × (defaultCargoCount + the Cargo upgrade level), and the coin balance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CoinWallet;
class UpgradeController;
struct CargoControllerSettings;

class MapTopBarView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MapTopBarView>& t);

  engine::Ref<engine::Text> peopleOnBoardText;
  engine::Ref<engine::Text> coinsText;

  void Inject(engine::Injector& in) override;
  void Start() override;

private:
  UpgradeController* upgradeController_ = nullptr;
  const CargoControllerSettings* cargoSettings_ = nullptr;
  CoinWallet* coinWallet_ = nullptr;
};

}  // namespace game
