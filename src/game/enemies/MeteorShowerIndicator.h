#pragma once
// The warning shown before a meteor shower: it switches its own object off `hideAfter` seconds of
// game time after it starts. It shows once; a later activation does not hide it again.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace game {

class MeteorShowerIndicator : public engine::Component {
public:
  float hideAfter = 0;  // s

  static void Describe(engine::TypeBuilder<MeteorShowerIndicator>& t) {
    t.Field("hideAfter", &MeteorShowerIndicator::hideAfter);
  }

  void Start() override;

private:
  engine::Task HideAsync();
};

}  // namespace game
