/*
 * Keeps the binding-line subscription only between OnEnable and OnDisable; the event reports hits
 * on any object, so each is compared with its own.
 */
#include "game/combat/Ally.h"

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyBinding.h"

namespace game {

void Ally::OnEnable() {
  bindingHit_ = EnemyBinding::OnBindingHit.Subscribe([this](EnemyBinding*, engine::GameObject* hit) {
    if (hit && hit == GetGameObject()) Destroy();
  });
}

void Ally::OnDisable() { bindingHit_.Reset(); }

}  // namespace game
