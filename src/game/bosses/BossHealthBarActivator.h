#pragma once
// Announces the boss: at Start a routine waits `delay` whole seconds of game time, then shows the
// health bar it was given (Activate) and fires BossActivatedSignal, which starts the boss
// backdrop's pulse. With delay 0 both happen in the frame it starts.
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
class SignalBus;
}  // namespace engine

namespace game {

class BossHealthbar;

class BossHealthBarActivator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossHealthBarActivator>& t);
  // The game scene's boss health bar (the candy level's bar for the candy activator) and the bus.
  void Inject(engine::Injector& in) override;

  void Start() override;

  // Editor-set.
  int delay = 3;  // whole s, 0 to 120

  BossHealthbar* healthbar = nullptr;
  engine::SignalBus* signalBus = nullptr;

private:
  engine::Task ActivateAsync();
};

}  // namespace game
