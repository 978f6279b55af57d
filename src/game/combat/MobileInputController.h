#pragma once
// Finger-follow steering. When a touch begins, the offset between the finger (in world units, via
// the main camera) and the ship is captured; while the finger stays down, the movement values are
// 1.1 x how far the finger's offset has drifted from that captured one, so the ship follows the
// finger keeping their starting distance, faster the farther it lags (values are not clamped). A
// finger that rests keeps the ship moving until the offset is restored.
//
// Lifting the finger stops the ship at once, and so does a touch the system cancels (a
// notification shade, a call): a cancelled touch is a lifted one, so the ship never flies on with
// no finger down. With no finger on the screen the values keep what they had (0 after a lift).
//
// A per-frame service of the game scene's container; the ship's transform is taken when the
// container initialises it. On desktop the mouse acts as the finger.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/TypeList.h"
#include "game/combat/IInputController.h"

namespace engine {
class Injector;
class Input;
class Runtime;
class Transform;
}  // namespace engine

namespace game {

class Player;

class MobileInputController : public IInputController, public engine::ITickable, public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<IInputController, engine::ITickable, engine::IInitializable>;
  static constexpr float kFollowGain = 1.1f;

  void Inject(engine::Injector& in);
  void Initialize() override;
  void Tick() override;

  float HorizontalMovement() const override { return horizontalMovement; }
  float VerticalMovement() const override { return verticalMovement; }

private:
  Player* player = nullptr;
  engine::Input* input = nullptr;
  engine::Runtime* runtime = nullptr;
  engine::Ref<engine::Transform> playerTransform;
  engine::Vec3 inputOffset;  // z always 0
  float horizontalMovement = 0;
  float verticalMovement = 0;
};

}  // namespace game
