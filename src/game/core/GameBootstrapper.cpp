/*
 * Runs level set-up that needs every object in place; the count rises before the shadow step, so a
 * call whose Init throws still counts.
 */
#include "game/core/GameBootstrapper.h"

#include "engine/assets/Reflection.h"
#include "engine/render/ShadowCasterController.h"

namespace game {

void GameBootstrapper::Describe(engine::TypeBuilder<GameBootstrapper>& t) {
  t.Field("shadowCasterController", &GameBootstrapper::shadowCasterController);
}

void GameBootstrapper::Bootstrap() {
  ++bootstrapCount_;
  if (engine::ShadowCasterController* shadows = shadowCasterController.Get()) shadows->Init();
}

}  // namespace game
