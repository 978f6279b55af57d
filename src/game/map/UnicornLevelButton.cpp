/*
 * Shows rainbow progress on the candy level's button and starts that level on a click. The label
 * and animation are set once in Start, whereas each click asks the rainbow controller again
 * whether the level is unlocked.
 */
#include "game/map/UnicornLevelButton.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/core/LevelController.h"
#include "game/core/RainbowController.h"

namespace game {

void UnicornLevelButton::Describe(engine::TypeBuilder<UnicornLevelButton>& t) {
  t.Field("unlockedText", &UnicornLevelButton::unlockedText).Field("animator", &UnicornLevelButton::animator);
}

void UnicornLevelButton::Inject(engine::Injector& in) {
  in.Get(rainbowController_);
  in.Get(levelController_);
}

void UnicornLevelButton::Start() {
  if (engine::Text* text = unlockedText.Get())
    text->SetText(fmt::format("{0}/{1}", rainbowController_->RainbowsCollected(),
                              rainbowController_->RainbowsRequired()));
  // While the level is locked no state is played, so the animator is left as it was.
  if (rainbowController_->IsCandyUnlocked()) {
    if (engine::Animator* a = animator.Get()) a->Play(kActiveState);
  }
}

void UnicornLevelButton::OnPointerClick(engine::PointerEventData& data) {
  // Clicks over an interface element are dropped, so using the interface does not start the level
  // behind it.
  if (data.overInterface || !rainbowController_->IsCandyUnlocked()) return;
  levelController_->StartCandyLevel();
}

}  // namespace game
