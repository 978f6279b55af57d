#pragma once
// The heat glow of one of the satellite boss's guns. HeatGuns() / CoolDownGuns() set the direction
// and start a change; every frame of a change, each glow sprite not yet at its end moves its alpha
// by frameTime / heatUpDuration towards maxAlpha (heating) or 0 (cooling), and the change ends in the
// first frame in which every sprite has reached its end. The last step is not clamped: it may pass
// maxAlpha or 0 by up to one frame's change. Only alpha changes; the other channels are kept.
#include <vector>

#include "engine/core/Component.h"
#include "game/combat/HeatableGun.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GunHeater : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<GunHeater>& t);

  void HeatGuns();
  void CoolDownGuns();
  void Update() override;

  bool IsChanging() const { return isChanging; }

  std::vector<HeatableGun> heatableGuns;  // editor-set
  bool isHeatingUp = true;

private:
  bool isChanging = false;
};

}  // namespace game
