#pragma once
// Flies the ship: every physics step it turns the input controller's two movement values into the
// ship body's velocity (engine power x axis speed x value), inside a strip |x| <= maxDistanceX and
// between maxDistanceDown (0.8 units above the bottom of the camera's view) and maxDistanceY.
//
// Bounds are tested against the body's position before the new velocity acts: the ship may pass a
// bound by one step's distance and is then held there (velocity 0 towards the outside), while
// moving back inside is always allowed. A zero value zeroes that axis' velocity.
//
// StopExecuting() zeroes the velocity and ends the movement for good (the level-end animation moves
// the ship afterwards).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/IStoppable.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody2D;
}  // namespace engine

namespace game {

class IInputController;
class Player;

class PlayerMovement : public engine::Component, public IStoppable {
public:
  static constexpr float kBottomMargin = 0.8f;  // units above the bottom of the view

  static void Describe(engine::TypeBuilder<PlayerMovement>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void FixedUpdate() override;
  void StopExecuting() override;

  float MaxDistanceDown() const { return maxDistanceDown; }
  bool IsStopped() const { return isStopped; }

  // Editor-set.
  engine::Ref<engine::Rigidbody2D> playerBody;
  engine::Ref<Player> player;
  float horizontalSpeed = 1;  // 0.5 to 2
  float verticalSpeed = 1;    // 0.5 to 2
  float maxDistanceX = 2;     // half-width of the strip around x = 0, units (1 to 3)
  float maxDistanceY = 3;     // highest y, units (1 to 5)

private:
  void MoveHorizontally(engine::Rigidbody2D& body, float h);
  void MoveVertically(engine::Rigidbody2D& body, float v, bool up);

  IInputController* playerInput = nullptr;
  float maxDistanceDown = -4.2f;  // lowest y, from the camera at Start
  float enginePower = 10;
  bool isStopped = false;
};

}  // namespace game
