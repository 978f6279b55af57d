/*
 * Runs the splash screen: Start launches a routine that hooks the Play button, loads the saved
 * flags and then waits for the cloud start-up. Play does not depend on that wait and chooses
 * between the intro level and the map by the saved first-run flag.
 */
#include "game/menus/SplashScreenController.h"

#include "cloud/EmbeddedCloudStartup.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/LevelController.h"
#include "game/core/SavedBoolItem.h"
#include "game/core/SceneController.h"
#include "game/menus/UIButton.h"
#include "game/menus/YesNoPromptView.h"
#include "game/sound/MusicController.h"
#include "game/sound/SoundController.h"

namespace game {

// Defined here, where SavedBoolItem is complete, because the unique_ptr members need the full type
// to delete it.
SplashScreenController::SplashScreenController() = default;
SplashScreenController::~SplashScreenController() = default;

void SplashScreenController::Describe(engine::TypeBuilder<SplashScreenController>& t) {
  t.Field("playButton", &SplashScreenController::playButton);
}

void SplashScreenController::Inject(engine::Injector& in) {
  in.Get(sceneController_);
  in.Get(levelController_);
  in.Get(cloudStartup_);
  in.Get(store_);
  // These two are optional, so Play checks soundController_ for null before using it.
  in.TryGet(yesNoPromptView_);
  in.TryGet(soundController_);
}

void SplashScreenController::Start() {
  if (sceneController_ == nullptr) {
    engine::Log::Error("SplashScreenController on {} was not injected; its scene needs a container",
                       GetGameObject()->Path());
    return;
  }
  StartRoutine(SplashRoutineAsync());
}

void SplashScreenController::OnDestroy() { play_.Reset(); }

engine::Task SplashScreenController::SplashRoutineAsync() {
  if (UIButton* button = playButton.Get())
    play_ = button->OnClick.Subscribe([this] { Play(); });
  else
    engine::Log::Error("SplashScreenController on {} has no playButton", GetGameObject()->Path());
  // Both flags exist before the first suspension below, so Play is usable while the cloud start-up
  // is pending.
  wasStarted = std::make_unique<SavedBoolItem>(kGameFirstTimeKey, *store_);
  wasAnalyticsPromptShown = std::make_unique<SavedBoolItem>(kAnalyticsPromptShownKey, *store_);

  co_await cloudStartup_->InitializeTask();

  engine::Log::Info("Splash screen initialized");
}

void SplashScreenController::Play() {
  if (wasStarted == nullptr) return;  // not wired yet
  if (MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr)
    music->TryPlayMenuTrack(0.0f);
  if (!wasStarted->Value()) {
    // Checked before the flag is written: a refused start leaves wasStarted false, and the next
    // Play tries the intro again.
    if (!sceneController_->CanTransition()) return;
    levelController_->StartIntroLevel();
    wasStarted->SetValue(true);
  } else {
    sceneController_->LoadMapSceneAsync();
  }
}

}  // namespace game
