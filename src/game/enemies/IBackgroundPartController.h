#pragma once
// One scrolling layer of a level's backdrop, moved by the BackgroundController each frame it
// animates.
namespace game {

class IBackgroundPartController {
public:
  virtual ~IBackgroundPartController() = default;
  virtual void Move() = 0;
};

}  // namespace game
