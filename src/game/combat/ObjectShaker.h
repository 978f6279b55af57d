#pragma once
// Shakes its own object about a rest position: the camera when the ship is
// hurt, the eye boss and the lasering enemy their own objects. ShakeAsync is a
// routine its caller starts and owns.
//
// Shakes may overlap. The first one to start remembers the object's local
// position as the rest position; every shake started while another still runs
// keeps it, and the position goes back to it only when the last running shake
// ends. (Counting the running shakes, rather than one flag, keeps a shake that
// starts after the first ended but while a second still runs from taking a
// shaken position as its rest.) A shake cut off by its caller's deactivation
// ends as if it had run out.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ObjectShaker : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ObjectShaker>& t);

  // Each frame for `duration` seconds of game time the local position is the
  // rest position plus three independent uniform offsets in [-spread, spread].
  engine::Task ShakeAsync(float duration);

  bool IsRunning() const { return runningShakes_ > 0; }
  engine::Vec3 InitialPosition() const { return initialPosition; }

  float spread = 0.05f;  // world units, 0 to 0.1

 private:
  friend struct ShakeScope;
  void BeginShake();
  void EndShake();
  void Jitter();

  engine::Vec3 initialPosition{};
  int runningShakes_ = 0;
};

}  // namespace game
