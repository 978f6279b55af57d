#pragma once
// The ship's two guns in the level, drawn by sprite renderers: both show gunSprites[level] of the
// saved fire-rate upgrade (the UpgradeController itself, also in the intro level). A level past the
// list shows its last picture.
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

class PlayerGunsSpriteView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PlayerGunsSpriteView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;
  void Refresh();

  // Editor-set: one picture per fire-rate level, 0 to the maximum.
  engine::Ref<engine::SpriteRenderer> leftGun;
  engine::Ref<engine::SpriteRenderer> rightGun;
  std::vector<engine::SpriteRef> gunSprites;

private:
  UpgradeController* upgradeController = nullptr;
};

}  // namespace game
