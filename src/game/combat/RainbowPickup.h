#pragma once
// The rainbow: marks the level's rainbow as collected (credited only if the level is then won) and
// plays "PopAndHide". The object stays active; the animation hides it.
#include "engine/core/Ref.h"
#include "game/combat/PowerUp.h"
namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class LevelWonController;

class RainbowPickup : public PowerUp {
public:
  static void Describe(engine::TypeBuilder<RainbowPickup>& t);
  void Inject(engine::Injector& in) override;
  static constexpr const char* kPopAndHideState = "PopAndHide";

  engine::Ref<engine::Animator> animator;  // editor-set
protected:
  void Collect() override;

private:
  LevelWonController* levelWonController = nullptr;
};

}  // namespace game
