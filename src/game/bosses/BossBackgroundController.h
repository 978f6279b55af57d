#pragma once
// The boss level's backdrop. Every frame the tiled parts of each layer grow in height by the
// layer's verticalSpeed x frame time, without limit (the renderer draws only the tiles in view).
// From BossActivatedSignal on, `time` counts the seconds since the announcement and every part's
// width becomes its defaultSizeX + sin(max(0, time - layer delay)) x stretchModifier (radians), its
// height untouched; layers with different delays pulse out of phase.
//
// The signal travels on the application's bus, which outlives every level: the controller joins it
// at Start and leaves it when destroyed, so after a level is reloaded only the live backdrop hears
// the next announcement.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class SignalBus;
}  // namespace engine

namespace game {

class BossBackgroundLayer;

class BossBackgroundController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossBackgroundController>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsBossActive() const { return isBossActive; }

  // Editor-set.
  std::vector<engine::Ref<BossBackgroundLayer>> layers;

  // Run-time.
  float time = 0;  // s since the boss was announced
  bool isBossActive = false;
  engine::SignalBus* signalBus = nullptr;

private:
  engine::Subscription bossActivated_;
};

}  // namespace game
