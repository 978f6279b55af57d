#pragma once
// One pooled coin of the magnetic-coin package. A coin scatters from where it was spawned, drifts,
// and once the target (the ship) comes within reach of its magnet flies straight at it, faster each
// physics step. The coin has no per-frame callbacks of its own: MagneticCoinsController moves,
// accelerates, collects and retires every active coin, so one list drives them all.
//
// Rates: the scatter speed and the drift are units per second (scaled by the frame time); the magnet
// speed is units per frame and is not scaled by the frame time, so the pull grows with the frame
// rate as the package always did. Acceleration and the scatter drag apply per physics step.
//
// The package knows nothing of enemies, upgrades or levels; it depends only on the object pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace Brenvik::MagneticCoin {

class MagneticCoin : public engine::Component {
public:
  struct Settings {
    static void Describe(engine::TypeBuilder<Settings>& t);

    float spreadVelocity = 2.0f;       // largest initial scatter per axis, units/s; 0..5
    float spreadVelocityDrag = 0.05f;  // share of the scatter lost per physics step; 0..0.5
    float constantSpeedX = 0.0f;       // drift, units/s; -1..1
    float constantSpeedY = -0.5f;      // drift, units/s; -1..1
    float acceleration = 0.02f;        // magnet speed gained per physics step, units/frame; 0..1
    float collectDistance = 0.3f;      // collected below this distance to the target, units; 0..1
    float magnetDistance = 1.0f;       // the magnet takes hold at this distance, units; 0..2
    float lifespan = 4.0f;             // seconds before an uncollected coin vanishes; 0..10

    float SpreadVelocity() const { return spreadVelocity; }
    float SpreadVelocityDrag() const { return spreadVelocityDrag; }
    float ConstantSpeedX() const { return constantSpeedX; }
    float ConstantSpeedY() const { return constantSpeedY; }
    float Acceleration() const { return acceleration; }
    float CollectDistance() const { return collectDistance; }
    float MagnetDistance() const { return magnetDistance; }
    float Lifespan() const { return lifespan; }
  };

  static void Describe(engine::TypeBuilder<MagneticCoin>& t);

  // Places the coin at (x, y, 0), aims it at `targetTransform`, resets its speed and age, draws its
  // scatter (x magnitude, x sign, y magnitude, y sign, from the runtime's random source) and
  // activates its object.
  void Activate(engine::Vec2 initialPosition, engine::Transform* targetTransform);
  void AddBonuses(float magnetDistanceBonus);
  void Deactivate();

  // Physics step: the magnet speed grows while pulled, otherwise the scatter slows down.
  void Accelerate();
  // Frame: ages the coin, then flies at the target when pulled, otherwise checks the magnet's
  // reach and drifts (also in the frame the magnet takes hold).
  void Move();
  // Within collectDistance of the target (x and y only).
  bool CanBeCollected() const;
  bool ShouldDisappear() const;

  float Lifespan() const { return settings.lifespan; }
  float CurrentSpeed() const { return currentSpeed; }
  bool IsMoving() const { return isMoving; }
  engine::Vec3 SpreadVelocity() const { return spreadVelocity; }
  float MagnetDistanceBonus() const { return magnetDistanceBonus; }
  float CurrentLifespan() const { return currentLifespan; }

  // Editor-set.
  Settings settings;

private:
  engine::Ref<engine::Transform> targetTransform;
  float currentSpeed = 0;
  bool isMoving = false;
  engine::Vec3 spreadVelocity{};
  engine::Vec3 mainVelocity{};
  float magnetDistanceBonus = 0;
  float currentLifespan = 0;
};

}  // namespace Brenvik::MagneticCoin
