/*
 * Start links the shielded object's destruction to the buffer's, and Update keeps the bubble on
 * the shielded object.
 */
#include "game/enemies/BufferShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void BufferShield::Start() {
  if (SpaceObject* shielded = spaceObject.Get())
    shieldedDestroyed_ = shielded->OnThisDestroyed.Subscribe([this] {
      if (BufferEnemy* b = buffer.Get()) b->DestroyBuffer();
    });
}

void BufferShield::Update() {
  engine::Transform* bubble = shield.Get();
  SpaceObject* shielded = spaceObject.Get();
  if (!bubble || !shielded) return;
  const engine::Vec3 at = shielded->transform().Position();
  // Only x and y follow; the bubble keeps its own depth.
  bubble->SetPosition({at.x, at.y, bubble->Position().z});
}

}  // namespace game
