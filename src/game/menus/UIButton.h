#pragma once
// The game's clickable element: every button of every screen is one. It sits on an object with an
// engine::Button, which takes the pointer (press and release on it, interactable, tint), and turns
// each of that button's clicks into its own OnClick.
//
// Ordering: a click first raises OnClick, so every handler has run before the button-tap sound
// that follows it; the tap belongs in Click(), after the raise, and nowhere else.
//
// Lifecycle: listens to its engine::Button from OnEnable to OnDisable, so an inactive or disabled
// UIButton raises nothing. Without an engine::Button on its object it logs an error naming the
// object when it becomes active and never raises.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundController;

class UIButton : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIButton>& t);

  void Inject(engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Event<> OnClick;

private:
  void Click();

  SoundController* soundController_ = nullptr;
  engine::Subscription buttonClick_;
};

}  // namespace game
