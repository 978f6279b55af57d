/*
 * Records both starting angles, then each frame derives the cog's angle from the bone's turn.
 */
#include "game/enemies/CogAnchor.h"

#include "engine/core/Math.h"

namespace game {

void CogAnchor::Start() {
  if (engine::Transform* b = bone.Get()) boneStartRotation = b->LocalRotation();
  if (engine::Transform* c = cog.Get()) cogStartRotation = c->LocalRotation();
}

void CogAnchor::Update() {
  engine::Transform* b = bone.Get();
  engine::Transform* c = cog.Get();
  if (!b || !c) return;
  // From 350 to 10 degrees the difference -340 wraps to 20; a wrapped 190 becomes -170 below.
  float a = engine::math::Repeat(b->LocalRotation() - boneStartRotation, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a != 0.0f) c->SetLocalEulerAngles({0, 0, cogStartRotation - a * ratio});
}

}  // namespace game
