#pragma once
// The drill boss's charger: Charge() plays its animator's "Charge" state. It needs an animator;
// without one the call is reported and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class DrillCharger : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DrillCharger>& t);

  void Charge();

  engine::Ref<engine::Animator> animator;  // editor-set
};

}  // namespace game
