#include "game/core/GameBootstrapper.h"

#include "engine/assets/Reflection.h"

namespace game {

void GameBootstrapper::Describe(engine::TypeBuilder<GameBootstrapper>&) {}

void GameBootstrapper::Bootstrap() { ++bootstrapCount_; }

}  // namespace game
