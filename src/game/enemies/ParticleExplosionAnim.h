#pragma once
// An explosion made of particles (see ParticleExploder); it ends like any explosion, through its
// animation's end event.
#include "game/enemies/ExplosionAnim.h"

namespace game {

class ParticleExplosionAnim : public ExplosionAnim {};

}  // namespace game
