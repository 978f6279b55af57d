#pragma once
// The rainbow marker beside a level point: shown exactly when the point is unlocked and a rainbow
// can still drop in its level (the campaign is done, the level drops rainbows and its rainbow is
// not collected yet).
//
// Lifecycle: part of the level point template; set by LevelPointView.Init.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class RainbowController;

class LevelPointRainbowView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelPointRainbowView>& t);

  void Inject(engine::Injector& in) override;
  void ToggleView(bool isUnlocked, int levelIndex);

private:
  RainbowController* rainbowController_ = nullptr;
};

}  // namespace game
