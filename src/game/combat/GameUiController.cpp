#include "game/combat/GameUiController.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Button.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"

namespace game {

void GameUiController::Describe(engine::TypeBuilder<GameUiController>& t) {
  t.Field("mapButtons", &GameUiController::mapButtons)
      .Field("hangarButtons", &GameUiController::hangarButtons)
      .Field("restartButtons", &GameUiController::restartButtons);
}

void GameUiController::Inject(engine::Injector& in) {
  in.Get(sceneController);
  in.Get(levelController);
}

void GameUiController::Initialize() {
  clicks_.clear();
  for (auto& b : mapButtons)
    if (engine::Button* button = b.Get()) clicks_.push_back(button->OnClick.Subscribe([this] { sceneController->LoadMapSceneAsync(); }));
  for (auto& b : hangarButtons)
    if (engine::Button* button = b.Get())
      clicks_.push_back(button->OnClick.Subscribe([this] { sceneController->LoadHangarSceneAsync(); }));
  for (auto& b : restartButtons)
    if (engine::Button* button = b.Get()) clicks_.push_back(button->OnClick.Subscribe([this] { levelController->RestartLevel(); }));
}

}  // namespace game
