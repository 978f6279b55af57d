#pragma once
// An explosion without an end event on its animation: it ends itself `deactivationDelay` seconds of
// game time after it is placed. The countdown is a routine of the explosion, so parking it early
// cancels the countdown.
#include "engine/assets/Reflection.h"
#include "game/enemies/ExplosionAnim.h"

namespace game {

class ExplosionAnimDelay : public ExplosionAnim {
public:
  float deactivationDelay = 0;  // s

  static void Describe(engine::TypeBuilder<ExplosionAnimDelay>& t) {
    t.Field("deactivationDelay", &ExplosionAnimDelay::deactivationDelay);
  }

  void Activate(ExplosionSpawner* spawner, engine::Vec3 position) override;

private:
  engine::Task EndAfterDelayAsync();
};

}  // namespace game
