#pragma once
// Shakes the camera whenever the ship loses a hit point and whenever a
// passenger is removed. Each event starts a shake of its own (a routine of this
// component), so a hit that also costs passengers shakes several times at once;
// the shaker keeps one rest position for them all.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CargoController;
class ObjectShaker;
class Player;

class PlayerHitShaker : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerHitShaker>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  // Editor-set.
  engine::Ref<ObjectShaker> objectShaker;
  float shakeDuration = 0.3f;  // s, 0 to 0.5

 private:
  void Shake();

  CargoController* cargoController = nullptr;
  Player* player = nullptr;
  engine::Subscription damagedLink_, removedLink_;
};

}  // namespace game
