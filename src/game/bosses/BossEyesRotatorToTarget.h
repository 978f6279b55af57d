#pragma once
// Turns each transform so that its up axis points at its target (paired by index; the longer
// array's extra entries are left out). The direction is taken once, when the rotation starts; a
// target that moves during the turn is not followed.
#include <vector>

#include "engine/core/Ref.h"
#include "game/bosses/BossEyesRotator.h"

namespace game {

class BossEyesRotatorToTarget : public BossEyesRotator {
public:
  static void Describe(engine::TypeBuilder<BossEyesRotatorToTarget>& t);

  std::vector<engine::Ref<engine::Transform>> targetTransforms;  // editor-set

protected:
  void AddRotationsToList() override;
};

}  // namespace game
