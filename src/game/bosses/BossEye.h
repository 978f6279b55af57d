#pragma once
// One eye of the eye boss (and of the candy level's beam attackers). ActivateLaser() starts the
// firing routine on the eye: the shaker shakes for `startupDuration` seconds (the warning; without
// a shaker the eye just waits as long) and then the beam's object is switched on. An eye whose
// object is inactive (its part destroyed) does not fire. DeactivateLaser() switches the beam off,
// but only while the eye's own object is active; an inactive eye's beam is left as it is. A
// pending shake is not cut short by it, so a switch-off that comes before the warning has run out
// leaves that beam on until a later switch-off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Laser;
class ObjectShaker;

class BossEye : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossEye>& t);

  void ActivateLaser();
  void DeactivateLaser();

  // Editor-set.
  engine::Ref<Laser> laser;
  engine::Ref<ObjectShaker> objectShaker;
  float startupDuration = 0.5f;  // s, 0 to 1

private:
  engine::Task FireAsync();
};

}  // namespace game
