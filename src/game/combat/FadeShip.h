#pragma once
// Dims the backdrop and pulses the ship for a while, started when the component
// starts (placed by levels that open on a darkened screen): the backdrop stops
// scrolling and turns half grey at once; after `delay` seconds the ship starts
// pulsing; `duration` seconds later the backdrop is bright and scrolling again
// and the ship is opaque. All waits are game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BackgroundController;
class ShipFader;

class FadeShip : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FadeShip>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  // Editor-set.
  float delay = 0;     // s before the pulse
  float duration = 0;  // s of pulse
  engine::Ref<BackgroundController> backgroundController;

 private:
  engine::Task FadeAsync();
  void SetBackgroundColor(float grey);

  ShipFader* shipFader = nullptr;
  std::vector<engine::Ref<engine::SpriteRenderer>> backgroundSprites;
};

}  // namespace game
