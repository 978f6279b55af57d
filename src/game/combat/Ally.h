#pragma once
// A friendly object in a level (a beacon, a rescue ship). No shot and no contact hurts it; only a
// binding line between two enemies does: while active it listens to EnemyBinding::OnBindingHit and
// is destroyed (the ordinary one-way destruction) when the beam reports its own object.
#include "engine/core/Event.h"
#include "game/combat/SpaceObject.h"

namespace game {

class Ally : public SpaceObject {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Subscription bindingHit_;
};

}  // namespace game
