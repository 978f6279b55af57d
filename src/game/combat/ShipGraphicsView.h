#pragma once
// The ship's hull drawn as an interface image (the hangar): `image` shows shipGraphics[level] of
// the durability upgrade, at the sprite's own size. It reads through IUpgradeRetriever, so inside
// the intro level it shows the fully upgraded hull. A level with no picture keeps the last one of
// the list (with a warning naming the object), so a short list never leaves the ship undrawn.
// Drawn when it starts and on each Refresh.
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

class IUpgradeRetriever;

class ShipGraphicsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ShipGraphicsView>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  void Refresh();

  // Editor-set: one picture per durability level, 0 to the maximum.
  engine::Ref<engine::Image> image;
  std::vector<engine::SpriteRef> shipGraphics;

private:
  IUpgradeRetriever* upgradeRetriever = nullptr;
};

}  // namespace game
