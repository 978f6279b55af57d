/*
 * Turns the two input values into body velocity at each physics step, one axis at a time. Start
 * reads the engine power and derives the lowest height from the camera, so later changes to either
 * are not picked up. FixedUpdate handles x first and then y; each part rewrites its own component
 * and keeps the other as read back from the body. StopExecuting sets a flag that nothing here
 * clears.
 */
#include "game/combat/PlayerMovement.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/combat/IInputController.h"
#include "game/combat/Player.h"

namespace game {

void PlayerMovement::Describe(engine::TypeBuilder<PlayerMovement>& t) {
  t.Field("playerBody", &PlayerMovement::playerBody)
      .Field("player", &PlayerMovement::player)
      .Field("horizontalSpeed", &PlayerMovement::horizontalSpeed, 0.5f, 2.0f)
      .Field("verticalSpeed", &PlayerMovement::verticalSpeed, 0.5f, 2.0f)
      .Field("maxDistanceX", &PlayerMovement::maxDistanceX, 1.0f, 3.0f)
      .Field("maxDistanceY", &PlayerMovement::maxDistanceY, 1.0f, 5.0f);
}

void PlayerMovement::Inject(engine::Injector& in) { in.Get(playerInput); }

void PlayerMovement::Start() {
  if (const Player* ship = player.Get()) enginePower = ship->Engine().EnginePower();
  else engine::Log::Error("PlayerMovement on {} has no player; it uses engine power {}", gameObject().Path(), enginePower);
  if (const engine::Camera* camera = engine::Camera::Main(GetRuntime())) {
    // Takes the bottom of the view as -orthographicSize, which holds for a camera centred on y =
    // 0. A size of 5 gives 0.8 - 5 = -4.2.
    maxDistanceDown = kBottomMargin - camera->orthographicSize;
  } else {
    engine::Log::Error("PlayerMovement on {} found no main camera; the lowest position stays {}", gameObject().Path(),
                       maxDistanceDown);
  }
}

void PlayerMovement::FixedUpdate() {
  if (isStopped || !playerInput) return;
  engine::Rigidbody2D* body = playerBody.Get();
  if (!body) return;
  const float h = playerInput->HorizontalMovement();
  if (h != 0) {
    MoveHorizontally(*body, h);
  } else {
    // Without this the ship would drift on after the input is released.
    body->SetVelocity({0, body->Velocity().y});
  }
  const float v = playerInput->VerticalMovement();
  if (v < 0) {
    MoveVertically(*body, v, false);
  } else if (v > 0) {
    MoveVertically(*body, v, true);
  } else {
    body->SetVelocity({body->Velocity().x, 0});
  }
}

void PlayerMovement::MoveHorizontally(engine::Rigidbody2D& body, float h) {
  const float x = body.transform().Position().x;
  // Only input that points outwards is blocked. With maxDistanceX 2 and x at 2.1, input 0.5 gives
  // velocity 0, while input -0.5 at power 10 and speed 1 gives -5.
  const bool blocked = (h < 0 && x < -maxDistanceX) || (h > 0 && x > maxDistanceX);
  const float vx = blocked ? 0.0f : enginePower * horizontalSpeed * h;
  body.SetVelocity({vx, body.Velocity().y});
}

void PlayerMovement::MoveVertically(engine::Rigidbody2D& body, float v, bool up) {
  const float y = body.transform().Position().y;
  const float vy = body.Velocity().y;
  const bool allowed = up ? (y < maxDistanceY || vy < 0) : (y > maxDistanceDown || vy > 0);
  body.SetVelocity({body.Velocity().x, allowed ? enginePower * verticalSpeed * v : 0.0f});
}

void PlayerMovement::StopExecuting() {
  // The flag makes FixedUpdate return early, so player input cannot overwrite the zero velocity
  // set below.
  isStopped = true;
  if (engine::Rigidbody2D* body = playerBody.Get()) {
    body->SetVelocity({body->Velocity().x, 0});
    body->SetVelocity({0, 0});
  }
}

}  // namespace game
