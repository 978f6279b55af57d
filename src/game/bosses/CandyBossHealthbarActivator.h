#pragma once
// The candy level's bar activator: the same behaviour; the game scene's container hands it the
// candy health bar instead of the boss one.
#include "game/bosses/BossHealthBarActivator.h"

namespace game {

class CandyBossHealthbarActivator : public BossHealthBarActivator {};

}  // namespace game
