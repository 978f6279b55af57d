#pragma once
// Removes its object for good once it has been active for `delay` seconds of game time (counted
// only in frames it is active; the count survives a switch-off). Debris of a broken beam, spent
// effects and passing groups carry it.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace game {

class DestroyObjectAfterDelay : public engine::Component {
public:
  float delay = 0;  // s

  static void Describe(engine::TypeBuilder<DestroyObjectAfterDelay>& t) {
    t.Field("delay", &DestroyObjectAfterDelay::delay);
  }

  void Update() override;

  float currentDelay = 0;  // run-time, s

private:
  bool destroying_ = false;
};

}  // namespace game
