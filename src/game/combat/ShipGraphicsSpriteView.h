#pragma once
// The ship's hull in the level, drawn by a sprite renderer: `image` shows shipGraphics[level] of the
// saved durability upgrade (the UpgradeController itself, so the intro level shows the saved level
// too). A level past the list shows its last picture.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRef.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace game {

class UpgradeController;

class ShipGraphicsSpriteView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ShipGraphicsSpriteView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;
  void Refresh();

  // Editor-set: one picture per durability level, 0 to the maximum.
  engine::Ref<engine::SpriteRenderer> image;
  std::vector<engine::SpriteRef> shipGraphics;

private:
  UpgradeController* upgradeController = nullptr;
};

}  // namespace game
