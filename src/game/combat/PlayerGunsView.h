#pragma once
// The ship's two guns drawn as interface images (the hangar): both show gunSprites[level] of the
// fire-rate upgrade, at the sprite's own size. It reads the application's UpgradeController
// itself, so it always shows the saved level. A level with no picture keeps the last one of the
// list (with a warning naming the object). Drawn when it starts and on each Refresh.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRef.h"

namespace engine {
class Image;
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UpgradeController;

class PlayerGunsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PlayerGunsView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  void Refresh();

  // Editor-set: the two gun images and one picture per fire-rate level, 0 to the maximum.
  engine::Ref<engine::Image> leftGun;
  engine::Ref<engine::Image> rightGun;
  std::vector<engine::SpriteRef> gunSprites;

private:
  UpgradeController* upgradeController = nullptr;
};

}  // namespace game
