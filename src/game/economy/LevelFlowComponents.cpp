/*
 * Ties each level-flow component type to the string that scene and prefab files use for it, so a
 * changed string no longer matches the files that name it.
 */
#include "game/economy/LevelFlowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/DeathCounterUpdater.h"
#include "game/economy/LevelFinisher.h"
#include "game/economy/LevelFinisherInstaller.h"
#include "game/economy/ObjectiveTarget.h"
#include "game/economy/TransformMover.h"

namespace game {

void RegisterLevelFlowComponents(engine::ComponentRegistry &r) {
  r.Register<TransformMover>("TransformMover");
  r.Register<ObjectiveTarget>("ObjectiveTarget");
  r.Register<LevelFinisher>("LevelFinisher");
  r.Register<LevelFinisherInstaller>("LevelFinisherInstaller");
  r.Register<DeathCounterUpdater>("DeathCounterUpdater");
}

}  // namespace game
