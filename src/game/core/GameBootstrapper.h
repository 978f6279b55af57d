#pragma once
// Placed once in the game or a level scene. The scene service calls Bootstrap() once both scenes of
// a level are loaded, and the set-up that needs every object of the level in place runs from here
// (the drop shadows join with the shadow-caster utility and its `shadowCasterController` field).
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GameBootstrapper : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<GameBootstrapper>& t);

  void Bootstrap();
  // Times Bootstrap() ran on this object.
  int BootstrapCount() const { return bootstrapCount_; }

private:
  int bootstrapCount_ = 0;
};

}  // namespace game
