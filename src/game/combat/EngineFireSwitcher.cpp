/*
 * Chooses between two flame objects each frame from the sign of the vertical input, until the
 * level's closing animation takes over and holds the active flame on.
 */
#include "game/combat/EngineFireSwitcher.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/combat/IInputController.h"
#include "game/economy/LevelFinisherAnimator.h"

namespace game {

void EngineFireSwitcher::Describe(engine::TypeBuilder<EngineFireSwitcher>& t) {
  t.Field("idleEngine", &EngineFireSwitcher::idleEngine)
      .Field("activeEngine", &EngineFireSwitcher::activeEngine);
}

void EngineFireSwitcher::Inject(engine::Injector& in) {
  in.TryGet(inputController);
  LevelFinisherAnimator* animator = nullptr;
  in.TryGet(animator);
  // Without an animator in the container there is no subscription, and the flames simply keep
  // following the input.
  if (animator) onAnimate = animator->OnAnimate.Subscribe([this] { OnFinalAnimation(); });
}

void EngineFireSwitcher::Update() {
  if (isFinalAnimation || !inputController) return;
  const float vertical = inputController->VerticalMovement();
  // An input of 0.3 shows the active flame, 0 the idle one, and -0.3 neither, as the ship is
  // backing off.
  if (vertical > 0)
    Show(false, true);
  else if (vertical < 0)
    Show(false, false);
  else
    Show(true, false);
}

void EngineFireSwitcher::OnFinalAnimation() {
  // Stops Update from following the input; otherwise the next frame would overwrite the flame set
  // here.
  isFinalAnimation = true;
  Show(false, true);
}

void EngineFireSwitcher::Show(bool idle, bool active) {
  if (engine::GameObject* g = idleEngine.Get()) g->SetActive(idle);
  if (engine::GameObject* g = activeEngine.Get()) g->SetActive(active);
}

}  // namespace game
