#pragma once
// The support drone beside the ship. At Start the drone upgrade picks its look (level 1 or 2); at
// any other level the whole drone is switched off. Every frame it heads for the nearer of its two
// anchors (the right one on a tie, so it stays on the side it is on), slowing by speedGain per
// second inside breakingDistance and speeding up outside it, between minSpeed and maxSpeed. Speeds
// are world units per frame: the step itself is not scaled by the frame time, only the ramp is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class IUpgradeRetriever;

class SupportDrone : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SupportDrone>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;
  void Update() override;

  float CurrentSpeed() const { return currentSpeed; }

  // Editor-set.
  engine::Ref<engine::GameObject> levelOneGraphics;
  engine::Ref<engine::GameObject> levelTwoGraphics;
  engine::Ref<engine::Transform> leftTransform;
  engine::Ref<engine::Transform> rightTransform;
  engine::Ref<engine::Transform> targetTransform;  // the anchor it flies to, chosen every frame
  float minSpeed = 0.02f;                          // units per frame, 0 to 1
  float maxSpeed = 0.1f;                           // units per frame, 0 to 0.4
  float speedGain = 0.5f;                          // speed change per second, 0 to 2
  float breakingDistance = 0.5f;                   // units, 0 to 2

private:
  IUpgradeRetriever* upgradeController = nullptr;
  float currentSpeed = 0;
};

}  // namespace game
