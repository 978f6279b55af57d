#pragma once
// One glowing part of a heatable gun: the sprite whose alpha rises to maxAlpha while the gun heats
// and falls to 0 while it cools, changing by 1 per heatUpDuration seconds.
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace game {

struct HeatableGun {
  static void Describe(engine::TypeBuilder<HeatableGun>& t);

  engine::Ref<engine::SpriteRenderer> sprite;  // the glow
  float maxAlpha = 1;          // 0 to 1
  float heatUpDuration = 0.5f;  // s for a change of alpha by 1 (0 to 2; 0 = at once)
};

}  // namespace game
