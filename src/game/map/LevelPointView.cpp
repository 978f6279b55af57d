/*
 * Sets up one level point on the map and starts its level when pressed. Init reads progress and
 * level settings, passes them to the star, rainbow and contract views, and activates either the
 * boss or the regular look. It also stores the index and the unlocked flag that OnPointerDown
 * relies on, so Init must run before presses are handled.
 */
#include "game/map/LevelPointView.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/map/LevelPointContractView.h"
#include "game/map/LevelPointPartView.h"
#include "game/map/LevelPointRainbowView.h"
#include "game/map/LevelPointStarView.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"

namespace game {

void LevelPointView::Describe(engine::TypeBuilder<LevelPointView>& t) {
  t.Field("regularLevelPoint", &LevelPointView::regularLevelPoint)
      .Field("bossLevelPoint", &LevelPointView::bossLevelPoint)
      .Field("starView", &LevelPointView::starView)
      .Field("rainbowView", &LevelPointView::rainbowView)
      .Field("contractView", &LevelPointView::contractView);
}

void LevelPointView::Inject(engine::Injector& in) {
  in.Get(levelController_);
  in.Get(levelDataController_);
  // Sound is optional: the pointer may stay null, which OnPointerDown allows for.
  in.TryGet(soundController_);
}

void LevelPointView::Init(int index) {
  const int unlocked = levelDataController_->GetUnlockedLevelIndex();
  const auto& levels = levelController_->LevelSettings();
  // An index outside the settings counts as a regular level, and the range test keeps the lookup
  // within the list.
  const bool isBoss = index >= 0 && index < static_cast<int>(levels.size()) &&
                      levels[static_cast<size_t>(index)]->IsBossLevel();
  const int stars = levelDataController_->GetStarsEarned(index);

  if (LevelPointStarView* starsView = starView.Get()) starsView->ShowStars(index <= unlocked, stars);
  if (LevelPointRainbowView* rainbow = rainbowView.Get()) rainbow->ToggleView(index <= unlocked, index);
  if (LevelPointContractView* contract = contractView.Get()) contract->ToggleView(index);
  levelIndex = index;
  isUnlocked = index <= unlocked;

  LevelPointPartView* shown = isBoss ? bossLevelPoint.Get() : regularLevelPoint.Get();
  LevelPointPartView* hidden = isBoss ? regularLevelPoint.Get() : bossLevelPoint.Get();
  if (shown != nullptr) shown->Activate(index);
  // The unused look is switched off explicitly, so the two never show together.
  if (hidden != nullptr) hidden->Deactivate();
}

void LevelPointView::OnPointerDown(engine::PointerEventData& data) {
  // A press over the interface is ignored, so it does not also start the level behind it.
  if (data.overInterface || !isUnlocked) return;
  levelController_->StartLevel(levelIndex);
  if (SFXController* sfx = soundController_ ? soundController_->GetSFXController() : nullptr)
    sfx->PlayButtonTap();
}

}  // namespace game
