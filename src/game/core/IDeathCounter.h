#pragma once
// The number of lost levels, as the game scene's death counting sees it: the application's
// all-time DeathCounter, except in the intro level, whose scene binds a counter that counts nothing.

namespace game {

class IDeathCounter {
public:
  virtual ~IDeathCounter() = default;
  virtual int Count() const = 0;
  virtual void AddDeath() = 0;
};

}  // namespace game
