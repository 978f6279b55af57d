#include "game/core/GameInstallers.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/core/GamePauser.h"

namespace game {

void GameInstallers::Describe(engine::TypeBuilder<GameInstallers>&) {}

void GameInstallers::InstallBindings(engine::DiContainer& container) {
  engine::Log::Warning("GAME INSTALL");
  container.BindInterfacesAndSelfTo<GamePauser>().AsSingle();
}

}  // namespace game
