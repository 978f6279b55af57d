#pragma once
// The candy level's button at the end of the map's route. When it starts it shows
// "{collected}/{required}" rainbows and, once the candy level is unlocked (collected >= required),
// plays "Active". A tap released over it starts the candy level when it is unlocked; a locked
// button does nothing and says nothing.
//
// Lifecycle: a component of the map scene on an object with a collider (world input).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;
class RainbowController;

class UnicornLevelButton : public engine::Component {
public:
  static constexpr const char* kActiveState = "Active";

  static void Describe(engine::TypeBuilder<UnicornLevelButton>& t);

  engine::Ref<engine::Text> unlockedText;  // a world-space label
  engine::Ref<engine::Animator> animator;

  void Inject(engine::Injector& in) override;
  void Start() override;
  void OnPointerClick(engine::PointerEventData& data) override;

private:
  RainbowController* rainbowController_ = nullptr;
  LevelController* levelController_ = nullptr;
};

}  // namespace game
