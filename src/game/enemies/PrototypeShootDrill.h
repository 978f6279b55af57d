#pragma once
// The prototype drill that shoots off its launch dock: each time its object becomes active it waits
// 8 s of game time, switches every dock off, waits two frames, plays the animation state "Empty",
// waits one more frame and sends the drill up with the velocity (0, initialVelocity).
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class PrototypeShootDrill : public engine::Component {
public:
  static constexpr float kLaunchDelay = 8;  // s
  static constexpr const char* kEmptyState = "Empty";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody2D> drillRigidbody;
  float initialVelocity = 0;  // units/s, upwards
  std::vector<engine::Ref<engine::GameObject>> docks;

  static void Describe(engine::TypeBuilder<PrototypeShootDrill>& t) {
    t.Field("animator", &PrototypeShootDrill::animator)
        .Field("drillRigidbody", &PrototypeShootDrill::drillRigidbody)
        .Field("initialVelocity", &PrototypeShootDrill::initialVelocity)
        .Field("docks", &PrototypeShootDrill::docks);
  }

  void OnEnable() override;

private:
  engine::Task ShootAsync();
};

}  // namespace game
