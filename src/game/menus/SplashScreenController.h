#pragma once
// The splash screen. When it starts, its routine wires the Play button (which works from then on),
// creates the saved flags "game-first-time" and "was-analytics-prompt-shown", awaits the cloud
// start-up task and logs "Splash screen initialized".
//
// Play: the very first Play starts the intro level and then sets "game-first-time"; every later
// Play opens the map. A Play that the scene service would refuse (a level load is already under
// way) changes nothing, so the first Play is never used up by a dropped load.
//
// The analytics consent question and the onboarding report come with the analytics service; until
// it exists "was-analytics-prompt-shown" stays 0, so the question is still asked once a yes can be
// stored.
//
// Lifecycle: a component of "SplashScreen". Its routine belongs to it: Play (which unloads the
// scene) while the start-up task is still pending ends the routine with the component, before it
// logs or touches anything else.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace cloud {
class EmbeddedCloudStartup;
}

namespace engine {
class KeyValueStore;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIButton;
class LevelController;
class SavedBoolItem;
class SceneController;
class SoundController;
class YesNoPromptView;

class SplashScreenController : public engine::Component {
public:
  static constexpr const char* kGameFirstTimeKey = "game-first-time";
  static constexpr const char* kAnalyticsPromptShownKey = "was-analytics-prompt-shown";

  static void Describe(engine::TypeBuilder<SplashScreenController>& t);

  SplashScreenController();
  ~SplashScreenController() override;

  engine::Ref<UIButton> playButton;

  void Inject(engine::Injector& in) override;
  void Start() override;
  void OnDestroy() override;

  void Play();

private:
  engine::Task SplashRoutineAsync();

  SceneController* sceneController_ = nullptr;
  LevelController* levelController_ = nullptr;
  SoundController* soundController_ = nullptr;
  YesNoPromptView* yesNoPromptView_ = nullptr;
  cloud::EmbeddedCloudStartup* cloudStartup_ = nullptr;
  engine::KeyValueStore* store_ = nullptr;

  std::unique_ptr<SavedBoolItem> wasStarted;
  std::unique_ptr<SavedBoolItem> wasAnalyticsPromptShown;
  engine::Subscription play_;
};

}  // namespace game
