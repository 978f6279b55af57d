#pragma once
// What the level's win sequence freezes: the ship's movement, its guns and the drone's guns. The
// game scene binds exactly those three as IStoppable for the win controller only.
namespace game {

class IStoppable {
public:
  virtual ~IStoppable() = default;
  // Stops for good: nothing resumes it in that scene.
  virtual void StopExecuting() = 0;
};

}  // namespace game
