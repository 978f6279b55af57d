#pragma once
// Plays the animation state "ButtonPress" on each click of its button while it is active. The
// animator and the button default to the ones on its own object when the scene leaves them empty.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIButton;

class UIButtonPressAnimator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIButtonPressAnimator>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Animator> animator;
  engine::Ref<UIButton> uiButton;

private:
  engine::Subscription click_;
};

}  // namespace game
