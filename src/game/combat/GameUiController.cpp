/*
 * Turns button clicks, the Escape key and loss of window focus into scene changes, level restarts
 * and pause menu calls. Initialize subscribes handlers that use the pointers set by Inject, so
 * Inject has to come first. The pause button and focus loss go through OpenPauseMenu, which leaves
 * an open menu alone, while Update polls Escape and toggles the menu.
 */
#include "game/combat/GameUiController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/sound/MusicController.h"
#include "game/sound/SoundController.h"
#include "game/menus/UIButton.h"
#include "game/ui/PauseMenu.h"

namespace game {

void GameUiController::Describe(engine::TypeBuilder<GameUiController>& t) {
  t.Field("mapButtons", &GameUiController::mapButtons)
      .Field("hangarButtons", &GameUiController::hangarButtons)
      .Field("restartButtons", &GameUiController::restartButtons)
      .Field("pauseMenuButton", &GameUiController::pauseMenuButton)
      .Field("pauseMenu", &GameUiController::pauseMenu);
}

void GameUiController::Inject(engine::Injector& in) {
  in.Get(sceneController);
  in.Get(levelController);
  in.TryGet(input);
  in.TryGet(soundController_);
}

void GameUiController::Initialize() {
  // Dropping the old subscriptions first keeps a second Initialize from making one click act
  // twice.
  clicks_.clear();
  for (auto& b : mapButtons)
    if (UIButton* button = b.Get()) clicks_.push_back(button->OnClick.Subscribe([this] {
      FadeOutMusic();
      sceneController->LoadMapSceneAsync();
    }));
  for (auto& b : hangarButtons)
    if (UIButton* button = b.Get())
      clicks_.push_back(button->OnClick.Subscribe([this] {
        FadeOutMusic();
        sceneController->LoadHangarSceneAsync();
      }));
  for (auto& b : restartButtons)
    if (UIButton* button = b.Get()) clicks_.push_back(button->OnClick.Subscribe([this] { levelController->RestartLevel(); }));
  if (UIButton* button = pauseMenuButton.Get())
    clicks_.push_back(button->OnClick.Subscribe([this] { OpenPauseMenu(); }));
  focus_ = engine::Screen::OnFocusChanged().Subscribe([this](bool focused) {
    // Only the loss of focus matters here: regaining it leaves the menu open.
    if (!focused && CanPause()) OpenPauseMenu();
  });
}

// The sound controller and its music controller may both be absent; then nothing fades and the
// scene change still goes ahead.
void GameUiController::FadeOutMusic() {
  if (MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr)
    music->FadeOut();
}

// The state in the hierarchy counts, so switching off a parent of the button blocks pausing too.
bool GameUiController::CanPause() const {
  const UIButton* button = pauseMenuButton.Get();
  return button != nullptr && button->gameObject().ActiveInHierarchy();
}

void GameUiController::OpenPauseMenu() {
  PauseMenu* menu = pauseMenu.Get();
  if (menu != nullptr && !menu->IsOpen()) menu->Activate();
}

void GameUiController::Update() {
  if (input == nullptr || !input->GetKeyDown(engine::Key::Escape)) return;
  PauseMenu* menu = pauseMenu.Get();
  if (menu == nullptr) return;
  // Closing is tried before CanPause, so Escape can leave an open menu even while the pause button
  // is inactive.
  if (menu->IsOpen()) menu->Deactivate();
  else if (CanPause()) menu->Activate();
}

}  // namespace game
