#pragma once
// The ship's engine record: its power multiplies every movement velocity of the ship.
namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct Engine {
  static void Describe(engine::TypeBuilder<Engine>& t);

  float power = 10.0f;  // multiplier of the movement velocities

  float EnginePower() const { return power; }
};

}  // namespace game
