#pragma once
// The people lost this level, as a counter: each time it appears it counts to the passengers
// destroyed times the people one passenger figure stands for (never below 0).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CargoController;
class ScoreTextUpdater;

class DeadPassengersView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DeadPassengersView>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  engine::Ref<ScoreTextUpdater> scoreTextUpdater;  // editor-set

private:
  CargoController* cargoController = nullptr;
};

}  // namespace game
