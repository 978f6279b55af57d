#pragma once
// Switches the boss's guns in three groups (left, right, centre) by their spawning flag, the flag
// Gun::ActivateMechanics / DeactivateMechanics set; the guns' timers run either way. Every group
// starts off (at Start). DisableAllGuns switches off left, right and centre, in that order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Gun;

class BossGunController : public engine::Component {
public:
  using GunList = std::vector<engine::Ref<Gun>>;

  static void Describe(engine::TypeBuilder<BossGunController>& t);

  void Start() override;

  void EnableLeftGuns() { SetGuns(leftGuns, true); }
  void EnableRightGuns() { SetGuns(rightGuns, true); }
  void EnableCenterGuns() { SetGuns(centerGuns, true); }
  void DisableLeftGuns() { SetGuns(leftGuns, false); }
  void DisableRightGuns() { SetGuns(rightGuns, false); }
  void DisableCenterGuns() { SetGuns(centerGuns, false); }
  void DisableAllGuns();

  static void SetGuns(const GunList& guns, bool spawning);

  // Editor-set.
  GunList leftGuns;
  GunList rightGuns;
  GunList centerGuns;
};

}  // namespace game
