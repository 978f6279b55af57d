/*
 * Decides once, in Start, whether the lock's object stays active, by the same unlocked test that
 * UnicornLevelButton uses, so the two agree.
 */
#include "game/map/UnicornLevelLockGraphics.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/core/RainbowController.h"

namespace game {

void UnicornLevelLockGraphics::Describe(engine::TypeBuilder<UnicornLevelLockGraphics>&) {}

void UnicornLevelLockGraphics::Inject(engine::Injector& in) { in.Get(rainbowController_); }

void UnicornLevelLockGraphics::Start() { GetGameObject()->SetActive(!rainbowController_->IsCandyUnlocked()); }

}  // namespace game
