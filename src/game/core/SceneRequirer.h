#pragma once
// Placed in scenes that cannot run alone (a level scene needs "Game"). When it becomes active and
// not every scene of [scenePath, its own scene] is loaded, it loads the first as the only scene and
// then the others in addition. In normal play both are loaded and it does nothing; a level scene
// opened by itself thereby pulls in its companion (and is loaded again on top of it).
//
// The loads run as an application-scope routine one frame later: loading as the only scene unloads
// this component's own scene, which must not happen while that scene is still activating.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SceneController;

class SceneRequirer : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SceneRequirer>& t);

  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  std::string scenePath;  // the companion scene: its name ("Game") or asset path ("assets/scenes/Game.json")

private:
  SceneController* sceneController_ = nullptr;  // application service; absent in bare test scenes
};

}  // namespace game
