#pragma once
// The shield generators drawn on the ship, in the game and in the hangar: generator i is lit
// exactly when i is below the saved level of the power-up upgrade. It reads the application's
// UpgradeController itself, so even the intro level (whose retriever reports every kind upgraded)
// shows what the player has bought. Refreshed when it starts and whenever the hangar redraws.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

class UpgradeController;

class ShieldGeneratorView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShieldGeneratorView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  void Refresh();

  // Editor-set: the generator pictures, in the order they light up.
  std::vector<engine::Ref<engine::GameObject>> shieldGeneratorGraphics;

 private:
  UpgradeController* upgradeController = nullptr;
};

}  // namespace game
