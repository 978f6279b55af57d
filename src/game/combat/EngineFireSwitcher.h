#pragma once
// The ship's engine flame follows the vertical input every frame: flying up shows the large flame
// only, flying down no flame, holding still the small one only. From the level-end flight on
// (LevelFinisherAnimator::OnAnimate) the large flame burns for good and input no longer changes it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

class IInputController;
class LevelFinisherAnimator;

class EngineFireSwitcher : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<EngineFireSwitcher>& t);
  void Inject(engine::Injector& in) override;
  void Update() override;

  bool IsFinalAnimation() const { return isFinalAnimation; }

  // Editor-set: the small and the large flame.
  engine::Ref<engine::GameObject> idleEngine;
  engine::Ref<engine::GameObject> activeEngine;

private:
  void Show(bool idle, bool active);
  void OnFinalAnimation();

  IInputController* inputController = nullptr;
  engine::Subscription onAnimate;
  bool isFinalAnimation = false;
};

}  // namespace game
