#pragma once
// Keeps the menu melody going across the run: every level load remembers where the music was and
// fades it out; every menu load resumes the menu track from there (moving between menus leaves it
// playing). The remembered offset is of whatever played, so a restart inside a level hands the
// level melody's position on; the music controller wraps an offset past the menu track's end.
//
// Lifecycle: an application service; Initialize() subscribes to the scene service for the run.
#include "engine/core/Event.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"

namespace engine {
class Injector;
}  // namespace engine

namespace game {

class SceneController;
class SoundController;

class MenuMelodyPlayer : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  void Inject(engine::Injector& in);
  void Initialize() override;

  float LastMenuMelodyOffset() const { return lastMenuMelodyOffset_; }

  void OnPreTransitionToGame();
  void OnTransitionToMenu();

private:
  SceneController* sceneController_ = nullptr;
  SoundController* soundController_ = nullptr;
  float lastMenuMelodyOffset_ = 0.0f;
  engine::Subscription toGame_;
  engine::Subscription toMenu_;
};

}  // namespace game
