/*
 * Finds the touched object and its transform through `collider`, giving null when there is no
 * collider or object.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? collider->GetGameObject() : nullptr; }

Transform* Collision2D::transform() const {
  GameObject* go = gameObject();
  return go ? go->GetTransform() : nullptr;
}

}  // namespace engine
