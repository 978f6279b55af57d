/*
 * Clones one template a fixed number of times under this object; without a template it logs a
 * warning and makes no copies.
 */
#include "game/enemies/ParticleExploder.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"

namespace game {

void ParticleExploder::Start() {
  engine::GameObject* tmpl = particleTemplate.Get();
  if (!tmpl) {
    engine::Log::Warning("ParticleExploder on {} has no particleTemplate; the effect shows no particles",
                         gameObject().Path());
    return;
  }
  for (int i = 0; i < kParticleCount; ++i) engine::Instantiate(*tmpl, GetGameObject());
}

}  // namespace game
