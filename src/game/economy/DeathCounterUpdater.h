#pragma once
// Counts a lost level: a game scene component that, once it starts, joins the loss controller's
// OnLevelLost with two handlers, in this order: the counter's AddDeath(), then the warning
// "Deaths: {0}" with the counter's Count. The counter is IDeathCounter, the application's all-time
// one except in the intro level, whose own counter counts nothing. The subscriptions live as long
// as the component.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Injector;
}

namespace game {

class IDeathCounter;
class LevelLostController;

class DeathCounterUpdater : public engine::Component {
public:
  void Inject(engine::Injector& in) override;
  void Start() override;

private:
  IDeathCounter* deathCounter = nullptr;
  LevelLostController* levelLostController = nullptr;
  engine::Subscription addDeath_;
  engine::Subscription logDeaths_;
};

}  // namespace game
