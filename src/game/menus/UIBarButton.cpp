/*
 * Swaps a button between its lit and unlit look by switching two scene objects in opposite
 * directions. Both public operations go through Show, which sets the pair together from one flag.
 */
#include "game/menus/UIBarButton.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace game {

void UIBarButton::Describe(engine::TypeBuilder<UIBarButton>& t) {
  t.Field("activeGraphics", &UIBarButton::activeGraphics)
      .Field("deactiveGraphics", &UIBarButton::deactiveGraphics);
}

void UIBarButton::Activate() { Show(true); }

void UIBarButton::Deactivate() { Show(false); }

void UIBarButton::Show(bool active) {
  if (engine::GameObject* on = activeGraphics.Get()) on->SetActive(active);
  if (engine::GameObject* off = deactiveGraphics.Get()) off->SetActive(!active);
}

}  // namespace game
