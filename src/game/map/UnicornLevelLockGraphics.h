#pragma once
// The lock over the candy level's button: when it starts, its object is shown exactly while the
// candy level is still locked (fewer rainbows collected than required).
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class RainbowController;

class UnicornLevelLockGraphics : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UnicornLevelLockGraphics>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

private:
  RainbowController* rainbowController_ = nullptr;
};

}  // namespace game
