#pragma once
// Throws its saw whenever the drill boss's right arm reaches the shooting frame of its animation
// (listened to while this launcher is active), and on LaunchSaw() from anywhere.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DrillRightArmController;
class Saw;

class SawLauncher : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<SawLauncher>& t);

  void OnEnable() override;
  void OnDisable() override;

  // saw.Launch(startVelocity).
  void LaunchSaw();

  // Editor-set.
  engine::Ref<Saw> saw;
  float startVelocity = 100;                                // units/s
  engine::Ref<DrillRightArmController> rightArmController;  // whose "LaunchSaw" throws the saw

private:
  engine::Subscription shootAnimation_;
};

}  // namespace game
