#pragma once
// Shows the direct children of its object only `delay` seconds of game time after the object
// becomes active: each activation switches them all off and starts a countdown that switches them
// all on. Deactivating the object ends a pending countdown, so the children stay off.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace game {

class ChildObjectEnabler : public engine::Component {
public:
  float delay = 0;  // s, 0..100

  static void Describe(engine::TypeBuilder<ChildObjectEnabler>& t) {
    t.Field("delay", &ChildObjectEnabler::delay, 0.0f, 100.0f);
  }

  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Task EnableChildrenAsync();
  void SetChildrenActive(bool active);
};

}  // namespace game
