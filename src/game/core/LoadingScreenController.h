#pragma once
// Sits in the first scene of the game. When it starts it waits one frame and 0.5 s of game time and
// then loads "SplashScreen" as the only scene at once; the routine is its own, so it ends with the
// scene.
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadingScreenController : public engine::Component {
public:
  static constexpr const char* kSplashScreenScene = "SplashScreen";
  static constexpr float kDelay = 0.5f;  // s after the first frame

  static void Describe(engine::TypeBuilder<LoadingScreenController>& t);

  void Start() override;

private:
  engine::Task LoadSplashScreenAsync();
};

}  // namespace game
