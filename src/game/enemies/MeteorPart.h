#pragma once
// One piece of a broken meteor: an ordinary enemy (shot, hurts on contact, destroyed like any
// other) that the BrokenMeteor holding it throws and retires.
#include "game/combat/EnemySpaceObject.h"

namespace game {

class MeteorPart : public EnemySpaceObject {};

}  // namespace game
