#pragma once
// The drill boss's debris field. At Start it gathers every DebrisEnemy below it, inactive ones
// included, and initialises each (home values kept, switched off). PrepareDebris() brings every
// piece back, in order, for the next throw; the left arm's "ThrowDebris" animation and the pieces'
// bodies do the flying.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DebrisEnemy;

class DebrisController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DebrisController>& t);

  void Start() override;
  void PrepareDebris();

  std::vector<engine::Ref<DebrisEnemy>> debrisEnemies;  // "Debug": filled at Start
};

}  // namespace game
