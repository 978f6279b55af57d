#pragma once
// Placed once in the game or a level scene. The scene service calls Bootstrap() once both scenes of
// a level are loaded, and the set-up that needs every object of the level in place runs from here:
// the drop shadows of every DropShadow marker in the loaded scenes (`shadowCasterController`, the
// scene's ShadowCasterController; without one the level simply has no shadows).
//
// A marker without a sprite renderer is a broken scene: Init's error leaves Bootstrap() and the
// scene service reports the level as not started.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class ShadowCasterController;
}  // namespace engine

namespace game {

class GameBootstrapper : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<GameBootstrapper>& t);

  void Bootstrap();
  // Times Bootstrap() ran on this object.
  int BootstrapCount() const { return bootstrapCount_; }

  // Editor-set.
  engine::Ref<engine::ShadowCasterController> shadowCasterController;

private:
  int bootstrapCount_ = 0;
};

}  // namespace game
