#pragma once
// Sits on a bullet template and gives it the look of the current weapon upgrade: of its
// bulletGraphics, exactly the one at the weapon level is active. Initialize() changes the template
// itself, so every copy made afterwards shows that look; the gun calls it at its start, before its
// pool makes copies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

class IUpgradeRetriever;

class BulletChanger : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BulletChanger>& t);
  void Inject(engine::Injector& in) override;

  void Initialize();

  // Editor-set: one look per weapon upgrade level.
  std::vector<engine::Ref<engine::GameObject>> bulletGraphics;

private:
  IUpgradeRetriever* upgradeController = nullptr;
};

}  // namespace game
