#pragma once
// A drifting passenger figure: the picture that replaces a passenger that came loose from its row.
// A pooled copy of one of the loose-passenger spawner's templates; once released it drifts and
// spins for the rest of the level (it is never handed back).
//
// Activate(c) puts it where the passenger sat and draws its motion: x speed r1 * initialMaxVelocityX,
// y speed r2 * initialMaxVelocityY - 1 (always down the screen with the defaults, 1 to 6 units per
// second), spin r3 * maxRotation degrees per frame, negated when r4 < 0.5; passengers from the left
// half of a row (local x below 0) drift left, the others right.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
class Random;
}  // namespace engine

namespace game {

class Cargo;

class LooseCargo : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LooseCargo>& t);

  // Draws r1..r4 from the runtime's random source.
  void Activate(const Cargo& cargo);
  // The same with a given source (tests script the draws).
  void Activate(const Cargo& cargo, engine::Random& random);
  // One frame: moves by the velocity times the frame time, spins by the rotation (per frame).
  void Move();

  float CurrentVelocityX() const { return currentVelocityX; }
  float CurrentVelocityY() const { return currentVelocityY; }
  engine::Vec3 CurrentEulerRotation() const { return currentEulerRotation; }

  // Editor-set.
  float initialMaxVelocityX = 5.0f;   // world units per second
  float initialMaxVelocityY = -5.0f;  // world units per second
  float maxRotation = 5.0f;           // degrees per frame

 private:
  float currentVelocityX = 0;
  float currentVelocityY = 0;
  engine::Vec3 currentEulerRotation{};
};

}  // namespace game
