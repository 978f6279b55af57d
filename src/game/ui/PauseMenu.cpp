/*
 * Shows and hides the pause panel and stops or resumes game time along with it. Start connects the
 * buttons to Deactivate, the map load and the level restart. No separate open flag is kept: IsOpen
 * reads the panel's own active state, so the two cannot disagree.
 */
#include "game/ui/PauseMenu.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/menus/UIButton.h"

namespace game {

void PauseMenu::Describe(engine::TypeBuilder<PauseMenu>& t) {
  t.Field("pauseMenu", &PauseMenu::pauseMenu)
      .Field("continueButton", &PauseMenu::continueButton)
      .Field("menuButton", &PauseMenu::menuButton)
      .Field("restartButton", &PauseMenu::restartButton);
}

void PauseMenu::Inject(engine::Injector& in) {
  in.Get(sceneController);
  in.Get(levelController);
  in.Get(time);
}

// Each button is wired on its own, so an unset reference costs only that button's action.
void PauseMenu::Start() {
  if (UIButton* b = continueButton.Get()) continueClick_ = b->OnClick.Subscribe([this] { Deactivate(); });
  if (UIButton* b = menuButton.Get())
    menuClick_ = b->OnClick.Subscribe([this] { sceneController->LoadMapSceneAsync(); });
  if (UIButton* b = restartButton.Get())
    restartClick_ = b->OnClick.Subscribe([this] { levelController->RestartLevel(); });
  // Hides the panel directly instead of calling Deactivate, which would also write the time scale.
  if (engine::GameObject* panel = pauseMenu.Get()) panel->SetActive(false);
}

void PauseMenu::Activate() {
  if (engine::GameObject* panel = pauseMenu.Get()) panel->SetActive(true);
  time->SetTimeScale(0);
}

void PauseMenu::Deactivate() {
  if (engine::GameObject* panel = pauseMenu.Get()) panel->SetActive(false);
  time->SetTimeScale(1);
}

bool PauseMenu::IsOpen() const {
  const engine::GameObject* panel = pauseMenu.Get();
  return panel != nullptr && panel->ActiveSelf();
}

}  // namespace game
