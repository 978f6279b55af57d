/*
 * Each Tick turns the first touch into two movement values by comparing the current finger-to-ship
 * offset with the one stored when the touch began. Initialize reads the player, so Inject must run
 * before it.
 */
#include "game/combat/MobileInputController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/combat/Player.h"

namespace game {

void MobileInputController::Inject(engine::Injector& in) {
  in.Get(player);
  in.Get(input);
  in.Get(runtime);
}

void MobileInputController::Initialize() { playerTransform = &player->transform(); }

void MobileInputController::Tick() {
  if (input->TouchCount() == 0) return;
  const engine::Touch& touch = input->GetTouch(0);
  // Handled before the camera and ship lookups, so a lift stops the ship even when either is
  // missing.
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
    horizontalMovement = 0;
    verticalMovement = 0;
    return;
  }
  const engine::Camera* camera = engine::Camera::Main(runtime);
  const engine::Transform* ship = playerTransform.Get();
  if (!camera || !ship) return;
  const engine::Vec2 finger = camera->ScreenToWorldPoint(touch.position);
  const engine::Vec3 shipPosition = ship->Position();
  const engine::Vec3 offset{finger.x - shipPosition.x, finger.y - shipPosition.y, 0};
  if (touch.phase == engine::TouchPhase::Began) {
    inputOffset = offset;
    return;
  }
  // If the touch began at offset x = 1 and the finger moves 2 units right, the value is (3 - 1) *
  // 1.1 = 2.2; it shrinks to 0 as the ship catches up.
  horizontalMovement = (offset.x - inputOffset.x) * kFollowGain;
  verticalMovement = (offset.y - inputOffset.y) * kFollowGain;
}

}  // namespace game
