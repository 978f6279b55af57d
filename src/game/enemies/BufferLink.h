#pragma once
// The two tethers from a buffer to the enemy it is linked to: each frame the left line runs from
// the left line's own object to the linked enemy, the right line from the right line's object to
// it (world positions, two points each). Missing lines or a missing enemy draw nothing.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"

namespace engine {
class LineRenderer;
}

namespace game {

class BufferLink : public engine::Component {
public:
  engine::Ref<EnemySpaceObject> linkedEnemy;
  engine::Ref<engine::LineRenderer> lineRendererLeft, lineRendererRight;

  static void Describe(engine::TypeBuilder<BufferLink>& t);

  void Update() override;
};

}  // namespace game
