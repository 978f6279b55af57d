#pragma once
// The window that explains how a level's stars are earned (one for winning, one for losing no
// passenger, one for destroying every marked target). Activate() shows it; its OK button and its
// background both hide it.
//
// Lifecycle: placed with the application's own objects for the whole run; its own object stays
// active and `window` is shown and hidden (hidden when it starts).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIButton;
class StarInfoPromptView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<StarInfoPromptView>& t);

  engine::Ref<engine::GameObject> window;
  engine::Ref<UIButton> okBtn;
  engine::Ref<UIButton> backgroundBtn;

  void Activate();
  bool IsShown() const;

  void Start() override;
  void OnDestroy() override;

private:
  void Hide();

  bool activatedBeforeStart_ = false;
  engine::Subscription ok_, background_;
};

}  // namespace game
