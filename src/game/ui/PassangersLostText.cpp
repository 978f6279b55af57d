/*
 * Writes one computed number into a label on enabling; later losses do not reach the label until
 * the component is enabled again.
 */
#include "game/ui/PassangersLostText.h"

#include <algorithm>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/CargoControllerSettings.h"
#include "game/passengers/CargoController.h"

namespace game {

void PassangersLostText::Describe(engine::TypeBuilder<PassangersLostText>& t) {
  t.Field("text", &PassangersLostText::text);
}

void PassangersLostText::Inject(engine::Injector& in) {
  in.Get(settings);
  in.Get(cargoController);
}

void PassangersLostText::OnEnable() {
  engine::Text* label = text.Get();
  if (label == nullptr) return;
  // The count is clamped before the multiplication: -2 gives "0", and 3 at 10 persons each gives
  // "30".
  label->SetText(
      std::to_string(std::max(cargoController->CargosDestroyed(), 0) * settings->PersonsPerCargo()));
}

}  // namespace game
