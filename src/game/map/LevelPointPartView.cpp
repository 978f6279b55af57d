/*
 * Sets up one look of a map point from the level index and the unlocked index. Activate reads the
 * injected data controller, so Inject must come first, while Deactivate only switches the object
 * off. Object references may be empty; Show skips those.
 */
#include "game/map/LevelPointPartView.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataController.h"

namespace game {

void LevelPointPartView::Describe(engine::TypeBuilder<LevelPointPartView>& t) {
  t.Field("leftGo", &LevelPointPartView::leftGo)
      .Field("leftText", &LevelPointPartView::leftText)
      .Field("rightGo", &LevelPointPartView::rightGo)
      .Field("rightText", &LevelPointPartView::rightText)
      .Field("animator", &LevelPointPartView::animator)
      .Field("lockGo", &LevelPointPartView::lockGo);
}

void LevelPointPartView::Inject(engine::Injector& in) { in.Get(levelDataController_); }

namespace {
void Show(engine::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}
}  // namespace

void LevelPointPartView::Activate(int levelIndex) {
  const int unlocked = levelDataController_->GetUnlockedLevelIndex();
  // Only the point equal to the unlocked index plays the state; points before and after it keep
  // whatever the animator does by itself.
  if (levelIndex == unlocked) {
    if (engine::Animator* a = animator.Get()) a->Play(kActiveState);
  }
  GetGameObject()->SetActive(true);
  const bool isUnlocked = levelIndex <= unlocked;
  if (isUnlocked) {
    // Exactly one side is switched on, and a point at x = 0 takes the right one.
    const bool leftOfCentre = transform().Position().x < 0;
    Show(leftGo.Get(), leftOfCentre);
    Show(rightGo.Get(), !leftOfCentre);
  } else {
    Show(leftGo.Get(), false);
    Show(rightGo.Get(), false);
  }
  Show(lockGo.Get(), !isUnlocked);
  // Both labels get the number whichever is visible, so index 4 writes "5" to each.
  const std::string number = std::to_string(levelIndex + 1);
  if (engine::Text* text = leftText.Get()) text->SetText(number);
  if (engine::Text* text = rightText.Get()) text->SetText(number);
}

void LevelPointPartView::Deactivate() { GetGameObject()->SetActive(false); }

}  // namespace game
