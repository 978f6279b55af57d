#pragma once
// The people lost this level, as plain text, written each time it appears: the passengers destroyed
// times the settings' people per passenger figure. CargosDestroyed is a net count (passengers
// seated by pick-ups make it fall), so the number is held at 0, never shown negative.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace game {

class CargoController;
struct CargoControllerSettings;

class PassangersLostText : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PassangersLostText>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;

  engine::Ref<engine::Text> text;  // editor-set

private:
  const CargoControllerSettings* settings = nullptr;
  CargoController* cargoController = nullptr;
};

}  // namespace game
