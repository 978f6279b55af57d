/*
 * Keeps an object's active state and a stored flag in agreement.
 */
#include "game/ui/ActivableObject.h"

#include "engine/core/GameObject.h"

namespace game {

void ActivableObject::Start() { gameObject().SetActive(isActive); }

void ActivableObject::Activate() {
  // Set before the object is switched on, so a Start that follows reads true and does not hide it
  // again.
  isActive = true;
  gameObject().SetActive(true);
}

void ActivableObject::Deactivate() {
  isActive = false;
  gameObject().SetActive(false);
}

}  // namespace game
