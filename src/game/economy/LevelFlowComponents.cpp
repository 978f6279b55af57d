#include "game/economy/LevelFlowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/ObjectiveTarget.h"
#include "game/economy/TransformMover.h"

namespace game {

void RegisterLevelFlowComponents(engine::ComponentRegistry &r) {
  r.Register<TransformMover>("TransformMover");
  r.Register<ObjectiveTarget>("ObjectiveTarget");
}

}  // namespace game
