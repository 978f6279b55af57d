#pragma once
// Groups the satellite boss's gun heaters by side so the boss heats or cools one side at a time.
// CoolDownAllGuns cools the left list, then the right, then the centre.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GunHeater;

class GunHeaterController : public engine::Component {
public:
  using HeaterList = std::vector<engine::Ref<GunHeater>>;

  static void Describe(engine::TypeBuilder<GunHeaterController>& t);

  void HeatUpLeftGuns() { HeatUpGuns(leftGunHeaters); }
  void HeatUpCenterGuns() { HeatUpGuns(centerGunHeaters); }
  void HeatUpRightGuns() { HeatUpGuns(rightGunHeaters); }
  static void HeatUpGuns(const HeaterList& heaters);

  void CoolDownAllGuns();
  void CoolDownLeftGuns() { CoolDownGuns(leftGunHeaters); }
  void CoolDownCenterGuns() { CoolDownGuns(centerGunHeaters); }
  void CoolDownRightGuns() { CoolDownGuns(rightGunHeaters); }
  static void CoolDownGuns(const HeaterList& heaters);

  // Editor-set.
  HeaterList leftGunHeaters;
  HeaterList centerGunHeaters;
  HeaterList rightGunHeaters;
};

}  // namespace game
